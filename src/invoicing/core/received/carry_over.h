#pragma once
#include <QString>
#include <QStringList>
#include <functional>

namespace morvel {
class SecretStore;
}

namespace morvel::invoicing {

// The annual carry-over of the invoicing program into the next year's firm folder, which the
// ledger's year-end has made: books with what is still to pay, and the control records and code
// tables. What the next year holds only as the invoicing program's opening made it counts as
// missing; what a user put there is kept and named, and the run then ends without the success
// line. A second run carries nothing more and says so.

struct CarryOverRequest {
    QString data_root;
    QString firm;               // this year's firm folder name
    QString invoicing_folder;   // this year's
};

// data root + the next year's firm folder name.
QString next_year_folder(const CarryOverRequest& request);

struct CarryOverResult {
    bool ledger_missing = false;  // the next year holds no Ucet/Setup.db: nothing was written
    bool copy_failed = false;     // some file could not be copied: nothing was written
    QList<int> books;             // books created in the next year
    QString end;                  // the run's last line
    QString message() const;
};

// Everything carried lands in the next year's invoicing folder in one whole step, so a failed or
// killed run leaves it as it was and a rerun carries all. Each step of the protocol goes to
// `step`; the last one says whether the run carried everything. Throws on a store fault.
CarryOverResult carry_over_invoicing(const CarryOverRequest& request, SecretStore& secrets,
                                     const std::function<void(const QString&)>& step = {});

} // namespace morvel::invoicing
