#pragma once
#include "ledger/core/parameter_statements/statement_layout.h"
#include "ledger/core/parameter_statements/statement_values.h"

#include <QStringList>
#include <vector>

namespace morvel::ledger {

// The choices of "Zaokrouhlit na", in the order of the list.
enum class StatementRounding { None = 0, Crowns = 1, Thousands = 2, ThousandsOneDecimal = 3, ThousandsTwoDecimals = 4 };
QStringList statement_rounding_choices();
// Decimals an amount of the finished statements shows and may be typed with.
int rounding_decimals(StatementRounding rounding);
bool in_thousands(StatementRounding rounding);

// Rounds every value on its own (an exact half to the even neighbour), makes the net assets of a
// business equal its liabilities through the correction of total assets, then fits the members of
// each sum row so that they add up to the rounded sum ("matematická úprava"). The rows receiving
// the result of the period are never changed by the fitting.
void round_statement_values(StatementValues& values, StatementLayout layout, StatementRounding rounding);

// The net assets of a business made equal to its liabilities: the correction of total assets takes
// a difference above 0.001.
void balance_net_assets(double gross, double& correction, double liabilities);

// One member of a sum row being fitted: its value, added (+1) or subtracted (-1), and whether it
// must keep its value (a row receiving the result of the period).
struct FittedMember {
    double* value;
    int sign;
    bool fixed;
};
// The fitting of one sum row to its rounded total: the difference between the members' sum and
// the total goes to the member of the greatest absolute value above 0.001 that is not fixed (the
// earliest on equal values), an added member decreased by it, a subtracted one increased. When no
// member qualifies the difference stays.
void fit_members_to_total(double total, const std::vector<FittedMember>& members);

} // namespace morvel::ledger
