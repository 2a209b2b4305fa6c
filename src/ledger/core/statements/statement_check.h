#pragma once
#include "ledger/core/statements/business_statements.h"

#include <QList>
#include <QStringList>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

// What the window shows in red under computed statements: each difference in the unit they were
// computed in and, when there is one, the accounts no row takes or two rows take, at most five of
// them and how many more. Nothing when everything agrees.
QStringList statement_check_texts(store::Database& db, const StatementRequest& request,
                                  const QList<StatementFigure>& figures);

// The mathematical adjustment of the statements of `request` (its unit aside), or why it was not
// made: statements that differ already in crowns, assets against liabilities or the results by
// more than 0,01 Kč, hold a fault that no rounding explains and that the adjustment would hide.
struct StatementAdjustment {
    QList<StatementFigure> figures;  // adjusted, in thousands; empty when refused
    QStringList changes;             // what it changed against the statements rounded as they are
    QStringList refusal;             // the differences in crowns and the accounts no row takes
    bool refused() const { return !refusal.isEmpty(); }
};

StatementAdjustment adjust_business_statements(store::Database& db, const StatementRequest& request);

} // namespace morvel::ledger
