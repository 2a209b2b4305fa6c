#pragma once
#include "ledger/core/firm/firm_setup.h"
#include "platform/date_value.h"

#include <QDateTime>
#include <QString>
#include <QVariantHash>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

// One employee's card as the social-security filings read it, with the code of the health insurer.
struct SubmissionEmployee {
    int number = 0;
    QVariantHash card;       // every column of the Os_karty row, keyed by its lower-case name
    QString insurer_code;    // Kod_zp of the card's insurer; empty when the insurer has no row

    // The stored text of a card column ("Prijmeni", "CSSZ114"), as stored; empty when NULL.
    QString text(const QString& column) const;
    DateValue date(const QString& column) const;
    bool logical(const QString& column) const;
};

// The card of that number; StatementError when there is none.
SubmissionEmployee read_submission_employee(store::Database& payroll, int number);

// The settings the filings read from section CSSZ of Nastaveni.ini.
struct CsszSettings {
    QString district_code;                             // cssz_okres
    QString variable_symbol;                           // cssz_vs
    QString notification_email = QStringLiteral("@");  // EmailNotifikace
};
CsszSettings read_cssz_settings(const QString& payroll_folder);

// Where and when a filing is written: the payroll folder and year, the outputs folder, the firm,
// the settings and the clock, all read before the first value is computed.
struct SubmissionContext {
    QString payroll_folder;
    QString outputs_folder;
    int year = 2000;
    QDateTime now;
    ledger::FirmSetup firm;
    CsszSettings cssz;

    QDate today() const { return now.date(); }
};

// The context with the firm read from the ledger folder's Setup.db and the settings from the
// payroll folder.
SubmissionContext submission_context(const QString& payroll_folder, const QString& ledger_folder,
                                     const QString& outputs_folder, int year, const QDateTime& now);

} // namespace morvel::payroll
