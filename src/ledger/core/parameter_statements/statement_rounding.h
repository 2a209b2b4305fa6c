#pragma once
#include "ledger/core/parameter_statements/statement_layout.h"
#include "ledger/core/parameter_statements/statement_values.h"

#include <QStringList>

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

} // namespace morvel::ledger
