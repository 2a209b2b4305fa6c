#pragma once
#include <QString>
#include <functional>

namespace morvel::table_upgrade {
struct UpgradeReport;
}

namespace morvel::ledger {

struct LedgerSession;

// How the firm opening talks to the user; windows pass the ledger's message sink, tests their own.
struct OpeningDialogue {
    std::function<void(const QString& text)> tell;     // an information message
    std::function<bool(const QString& question)> ask;  // a yes/no question, No by default
    std::function<void(const QString& status)> status; // a step of the table upgrade; empty at its end
};

// What the main window shows after a firm opening.
struct FirmOpening {
    bool endProgram = false;   // a model chart is missing: the ledger cannot go on
    QString journalTimeLine;   // the foreign-currency panel's line, empty without a journal
    QString backgroundPicture; // the firm's background picture ("pozadi")
};

// Moves Firma/Setup.db of a firm folder of the old layout into its ledger folder (never over an
// existing one), deletes Firma/Verze.db and removes the emptied Firma folder; failures are skipped.
void move_old_setup(const QString& firm_folder, const QString& ledger_folder);

// Folders, migration of the old Firma/Setup.db, the ledger connection and the firm label of
// `session.firm` (the steps the firm information window repeats). Returns the foreign-currency
// panel's line. Throws when Setup.db cannot be read, and then leaves the session closed.
QString cti_konfiguracni_soubor(LedgerSession& session, const QString& data_root);

// Opens `session.firm` completely: the steps above, the model-chart check, the control record,
// Hodnoty.db, missing ledger tables, the table upgrade, the settings migration and the VAT rates.
// An error (a damaged table or control record, a failed upgrade) aborts the opening and
// propagates with a message that names the file; the session is left closed.
FirmOpening zaloz_soubory(LedgerSession& session, const OpeningDialogue& dialogue);

// Tells the user what the table upgrade of a firm opening left undone; nothing when it is clean.
void report_upgrade(const table_upgrade::UpgradeReport& report, const OpeningDialogue& dialogue);

// "Nelze najít soubor …" for each missing model chart of the templates folder.
QStringList missing_model_chart_messages(const QString& templates_folder);

// "soubor byl vytvořen d.m.yyyy v h.mm hod." from the journal's last-write time; empty without a journal.
QString journal_time_line(const QString& ledger_folder);

} // namespace morvel::ledger
