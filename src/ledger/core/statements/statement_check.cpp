#include "ledger/core/statements/statement_check.h"

#include "ledger/core/statements/statement_coverage.h"

#include <cmath>

namespace morvel::ledger {

namespace {

// So many accounts named under the differences, so that the window keeps its height.
constexpr int max_mistaken_lines = 5;

// A difference of more than a haller: in crowns the statements hold every account to the haller.
bool beyond_a_haller(double x) {
    return std::fabs(x) > 0.01 + 1e-9;
}

QStringList mistaken_accounts_named(store::Database& db, const StatementRequest& request) {
    const QStringList mistaken = mistaken_account_texts(accounts_not_taken_once(db, request));
    QStringList texts = mistaken.mid(0, max_mistaken_lines);
    if (mistaken.size() > max_mistaken_lines)
        texts << QStringLiteral("… a %1 dalších účtů.").arg(mistaken.size() - max_mistaken_lines);
    return texts;
}

} // namespace

QStringList statement_check_texts(store::Database& db, const StatementRequest& request,
                                  const QList<StatementFigure>& figures) {
    QStringList texts = statement_difference_texts(statement_differences(figures), request.in_thousands);
    if (!texts.isEmpty()) texts << mistaken_accounts_named(db, request);
    return texts;
}

StatementAdjustment adjust_business_statements(store::Database& db, const StatementRequest& request) {
    StatementRequest in_crowns = request;
    in_crowns.in_thousands = false;
    const QList<StatementFigure> crowns = compute_business_statements(db, in_crowns);
    StatementDifferences d = statement_differences(crowns);
    // Within a haller is no difference: it stays out of the texts as well.
    for (double* x : {&d.balance, &d.balance_min, &d.result, &d.result_min})
        if (!beyond_a_haller(*x)) *x = 0;
    StatementAdjustment adjustment;
    adjustment.refusal = statement_difference_texts(d, false);
    if (adjustment.refused()) {
        adjustment.refusal << mistaken_accounts_named(db, in_crowns);
        return adjustment;
    }
    StatementRequest in_thousands = request;
    in_thousands.in_thousands = true;
    adjustment.figures = adjusted_business_statements(crowns);
    adjustment.changes = statement_adjustment_texts(compute_business_statements(db, in_thousands), adjustment.figures);
    return adjustment;
}

} // namespace morvel::ledger
