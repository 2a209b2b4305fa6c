#pragma once
#include <QString>
#include <QStringList>
#include <functional>

namespace morvel::payroll {

struct PayrollSession;
struct PayrollSettingsRecord;

// How the firm opening talks to the user.
struct PayrollDialogue {
    std::function<void(const QString& text)> tell;      // an information box
    std::function<void(const QString& status)> status;  // a step of the table upgrade; empty at its end
};

struct PayrollOpening {
    bool end_program = false;      // a year the program cannot work with
    bool missing_settings = false; // the firm's payroll has no settings record yet
    QStringList created_tables;
    QString background_picture;
};

// Year, folders, the old Setup.db moved, and the firm label of `session.firm`. Throws when
// Setup.db cannot be read.
void read_firm_folders(PayrollSession& session, const QString& data_root);

// Opens `session.firm`: folders, a change over several payroll tables that a killed program left
// (finished or thrown away), the settings record, the carry-over of the income limits, the
// ledger's files, the ledger control record, the statutory parameters, Hodnoty.db, the missing
// payroll tables, the working calendars, the structure upgrade and the move of the payroll
// accountant's name. `session.open` tells whether every step went through; errors propagate.
PayrollOpening open_payroll_firm(PayrollSession& session, const PayrollDialogue& dialogue);

// The 3 x 5 income limits of an older settings record go once into Nastaveni.ini; true when it
// carried them.
bool carry_excluded_columns_over(const QString& payroll_folder, const PayrollSettingsRecord& record);
// The payroll accountant's name and phone move from Nastaveni.ini into Hodnoty.db.
void move_payroll_accountant(const QString& payroll_folder, const QString& ledger_folder);

} // namespace morvel::payroll
