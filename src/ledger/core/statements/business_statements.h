#pragma once
#include "ledger/core/statements/statement_table.h"

#include <QList>
#include <QString>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

// One printed row of the business balance sheet or profit-and-loss statement.
struct StatementFigure {
    StatementRow row;
    int level = 0;
    double brutto = 0, korekce = 0, netto = 0;
    double brutto_min = 0, korekce_min = 0, netto_min = 0;  // the previous year
};

struct StatementRequest {
    int year = 0;
    int month = 12;               // balances up to the end of this month
    bool in_thousands = true;     // round every item to thousands and add the rows' corrections
    QString previous_ledger_folder;  // the previous year's ledger folder; no journal there gives zeros
};

// Every row of the firm's statement table, ordered by section and row number.
QList<StatementFigure> compute_business_statements(store::Database& db, const StatementRequest& request);

// The ledger folder of the year before the firm folder's year.
QString previous_ledger_folder(const QString& data_root, const QString& firm);

} // namespace morvel::ledger
