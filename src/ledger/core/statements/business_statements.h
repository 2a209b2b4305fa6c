#pragma once
#include "ledger/core/statements/statement_table.h"

#include <QList>
#include <QString>
#include <QStringList>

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
    // Of the balance sheet's result row: what its accounts below class 5 give it, above all 431,
    // the closed year's result awaiting approval, which no profit and loss of the year holds.
    double earlier_result = 0, earlier_result_min = 0;
};

struct StatementRequest {
    int year = 0;
    int month = 12;               // balances up to the end of this month
    bool in_thousands = true;     // round every item to thousands and add the rows' corrections
    QString previous_ledger_folder{};  // the previous year's ledger folder; no journal there gives zeros
};

// Every row of the firm's statement table, ordered by section and row number.
QList<StatementFigure> compute_business_statements(store::Database& db, const StatementRequest& request);

// What the statements leave unbalanced, in the units they print (thousands when rounded).
struct StatementDifferences {
    double balance = 0, balance_min = 0;  // total assets minus total liabilities
    // the profit-and-loss result minus the balance sheet's less its earlier result (431)
    double result = 0, result_min = 0;
};

// The differences of computed statements; the result compares only when both result rows exist.
StatementDifferences statement_differences(const QList<StatementFigure>& figures);

// One red line per difference for the window, none when everything agrees; each figure in the
// unit the statements were computed in.
QStringList statement_difference_texts(const StatementDifferences& d, bool in_thousands);

// The mathematical adjustment of statements computed in crowns (without the rows' corrections):
// every value is rounded to thousands on its own, the correction of total assets takes what keeps
// the net assets equal to the liabilities, then the members of each sum row are fitted to the
// rounded sum, totals before their subtotals. The result rows of both statements are never fitted,
// the balance sheet's being the profit and loss's and its rounded earlier result, so the
// statements balance and their results agree.
QList<StatementFigure> adjusted_business_statements(QList<StatementFigure> in_crowns);

// One line per printed value the adjustment changed against the rounded statements,
// "ř. 12 B.I.1. brutto: 15 → 16".
QStringList statement_adjustment_texts(const QList<StatementFigure>& rounded, const QList<StatementFigure>& adjusted);

// The ledger folder of the year before the firm folder's year.
QString previous_ledger_folder(const QString& data_root, const QString& firm);

} // namespace morvel::ledger
