#pragma once
#include <QString>
#include <QStringList>

namespace morvel {
class SecretStore;
}

namespace morvel::invoicing {

// The annual carry-over of the invoicing program into the next year's firm folder, which the
// ledger's year-end has made: books with what is still to pay, and the control records and code
// tables the next year lacks. What the next year already has is left alone, so a second run
// carries nothing more.

struct CarryOverRequest {
    QString data_root;
    QString firm;               // this year's firm folder name
    QString invoicing_folder;   // this year's
};

// data root + the next year's firm folder name.
QString next_year_folder(const CarryOverRequest& request);

struct CarryOverResult {
    bool ledger_missing = false;  // the next year holds no Ucet/Setup.db: nothing was written
    bool copy_failed = false;     // some file could not be copied
    QList<int> books;             // books created in the next year
    QString message() const;
};

// Each book is built whole under a work name and renamed into place, so a failed run never
// leaves a part of a book that a later run would take for done. Throws on a store fault.
CarryOverResult carry_over_invoicing(const CarryOverRequest& request, SecretStore& secrets);

} // namespace morvel::invoicing
