/*
 * Brings finished statement values to the chosen unit and then repairs the sums that rounding has
 * broken. round_statement_values rounds the cells in place, settles the total correction of a
 * business, and has fit_sum_rows pass one sum row at a time, column by column, to
 * fit_members_to_total. The steps write into the same StatementValues, so a later step works with
 * what the earlier ones left.
 */
#include "ledger/core/parameter_statements/statement_rounding.h"

#include "ledger/core/parameter_statements/statement_formulas.h"
#include "shared/core/decimal_rounding.h"

#include <cmath>
#include <cstdlib>

namespace morvel::ledger {

// The position in this list is the number of the StatementRounding value, so the two must change
// together.
QStringList statement_rounding_choices() {
    return {QStringLiteral("nezaokrouhlovat"), QStringLiteral("na celé koruny"), QStringLiteral("na tisíce"),
            QStringLiteral("na tisíce - 1 des. místo"), QStringLiteral("na tisíce - 2 des. místa")};
}

int rounding_decimals(StatementRounding rounding) {
    switch (rounding) {
    case StatementRounding::Crowns:
    case StatementRounding::Thousands: return 0;
    case StatementRounding::ThousandsOneDecimal: return 1;
    case StatementRounding::None:
    case StatementRounding::ThousandsTwoDecimals: break;
    }
    // Unrounded amounts show two decimals as well, like thousands with two.
    return 2;
}

bool in_thousands(StatementRounding rounding) {
    // Relies on the enumerators standing in order, crown units before thousands.
    return rounding >= StatementRounding::Thousands;
}

namespace {

double rounded(double x, StatementRounding rounding) {
    const auto even = [](double y) { return round_decimal(y, 0, DecimalRounding::HalfEven); };
    switch (rounding) {
    case StatementRounding::None: return x;
    case StatementRounding::Crowns: return even(x);
    case StatementRounding::Thousands: return even(x / 1000);
    // Rounds in tenths of a thousand and scales back: 12350 gives 123.5, its even neighbour 124,
    // and so 12.4.
    case StatementRounding::ThousandsOneDecimal: return even(x / 100) / 10;
    case StatementRounding::ThousandsTwoDecimals: break;
    }
    return even(x / 10) / 100;
}

// The rows that take the result of the period, and the contributory income's revenues minus costs.
bool protected_row(QChar statement, StatementLayout layout, int row) {
    const QString code = row_code(statement, layout_digit(layout), row);
    return code == QLatin1String("R1071") || code == QLatin1String("R2083") || code == QLatin1String("V3059") ||
           code == QLatin1String("R3152");
}

void fit_members(StatementValues& v, QChar statement, StatementLayout layout, const SumFormula& f, int columns) {
    for (int column = 1; column <= columns; ++column) {
        std::vector<FittedMember> members;
        for (const int term : f.terms) {
            const int row = std::abs(term);
            // A term outside the form has no cell and is left out of the fitting.
            if (double* cell = v.cell(statement, row, column))
                members.push_back({cell, term < 0 ? -1 : 1, protected_row(statement, layout, row)});
        }
        fit_members_to_total(v.value(statement, f.row, column), members);
    }
}

void fit_sum_rows(StatementValues& v, QChar statement, StatementLayout layout, const std::vector<SumFormula>& formulas,
                  const std::vector<int>& order) {
    const int columns = statement_columns(statement, layout);
    // A fitting changes cells that a later one may read as its total or members, so the order
    // passed in matters.
    for (const int row : order)
        if (const SumFormula* f = find_formula(formulas, row)) fit_members(v, statement, layout, *f, columns);
}

} // namespace

void balance_net_assets(double gross, double& correction, double liabilities) {
    // With gross 100, correction 20 and liabilities 79 the difference is 1, so the correction
    // becomes 21 and the net 79.
    const double difference = (gross - correction) - liabilities;
    if (std::fabs(difference) > 0.001) correction += difference;
}

void fit_members_to_total(double total, const std::vector<FittedMember>& members) {
    double sum = 0;
    const FittedMember* chosen = nullptr;
    double largest = 0;
    for (const FittedMember& m : members) {
        // A fixed member still counts in the sum, though it can't be chosen to take the
        // difference.
        sum += m.sign * *m.value;
        if (!m.fixed && std::fabs(*m.value) > 0.001 && std::fabs(*m.value) > largest) {
            largest = std::fabs(*m.value);
            chosen = &m;
        }
    }
    // Members 3 and 4 under a total of 8 give a difference of -1, and the 4 becomes 5.
    const double difference = sum - total;
    if (!chosen || std::fabs(difference) < 1e-9) return;
    *chosen->value += chosen->sign > 0 ? -difference : difference;
}

void round_statement_values(StatementValues& v, StatementLayout layout, StatementRounding rounding) {
    if (rounding == StatementRounding::None) return;
    for (auto& row : v.balance)
        for (double& cell : row) cell = rounded(cell, rounding);
    for (auto& row : v.income)
        for (double& cell : row) cell = rounded(cell, rounding);
    for (auto& row : v.annex)
        for (double& cell : row) cell = rounded(cell, rounding);
    if (is_business_layout(layout)) {
        // Gross, correction and liabilities were rounded apart and may no longer balance, so this
        // follows the rounding. It precedes the fitting, which then works with the new correction.
        const int liabilities_row = layout == StatementLayout::Short ? 55 : 66;
        balance_net_assets(v.balance[1][1], v.balance[1][2], v.balance[size_t(liabilities_row)][1]);
    }
    fit_sum_rows(v, u'V', layout, income_formulas(layout), adjusted_income_rows(layout));
    fit_sum_rows(v, u'R', layout, balance_formulas(layout), adjusted_balance_rows(layout));
}

} // namespace morvel::ledger
