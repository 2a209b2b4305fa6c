#pragma once
#include "platform/firebird/firebird_connection.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace morvel::service {

// The export of a firm folder's tables and control records into the Morvel9 database.

// A box of the window: its object name, caption and column; the boxes run in this order.
struct ExportBox {
    QString name;
    QString caption;
    QString group;
    bool enabled = true;  // the livestock group movements have no step
};
const QList<ExportBox>& export_boxes();
inline const QString control_files_group = QStringLiteral("Řídící soubory rid_*.idx");

// What the run reports as it goes; the window shows it and lets its events through.
class ExportProgress {
public:
    virtual ~ExportProgress() = default;
    virtual void step(const QString& label) {}
    virtual void rows(int total) {}
    virtual void row(int count) {}  // every 10th row of a table
};

// The year label: 2000 + the last two characters of the folder without a trailing separator; 0
// when they are not a number.
int folder_label_year(const QString& folder_text);
// The run's year: 2000 + the last two characters as typed; none when they are not a number.
std::optional<int> folder_run_year(const QString& folder_text);

struct ExportRequest {
    QString folder_text;  // the source firm folder as typed
    firebird::ConnectionSettings target;
    QStringList ticked;   // names of the ticked boxes
};

// The folder's year and its ledger's Setup.db: ActionError with the run's message when either fails.
int check_export_source(const QString& folder_text);

// The whole run: checks the folder, connects (a failed connection stops the run), then the ticked
// boxes in their order, each table in one transaction, so a failing table keeps its rows as they
// were. Throws ActionError with the Czech message that ends the run.
void run_morvel9_export(const ExportRequest& request, ExportProgress& progress);

// The messages the run ends with.
inline const QString no_year_message = QStringLiteral("Nepodařilo se získat rok dat");
inline const QString no_database_message = QStringLiteral("Nepodařilo se otevřít databázi Morvel9.");

} // namespace morvel::service
