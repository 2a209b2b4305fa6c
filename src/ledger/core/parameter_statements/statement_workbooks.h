#pragma once
#include <QList>
#include <QString>

namespace morvel::ledger {

// A workbook of the business statements in the ledger folder and when it was last made.
struct StatementWorkbook {
    QString label;  // "Výkaz zisku zkrácený rozsah:"
    QString path;   // where it is or would be
    bool exists = false;
    QString made;   // "dne 5.3.2026 v 9.07 hod." or "není"
};

// The four workbooks of the year: vy_zk_yy, ro_zk_yy, vy_pl_yy and ro_pl_yy (.xlsx).
QList<StatementWorkbook> statement_workbooks(const QString& ledger_folder, int year);

} // namespace morvel::ledger
