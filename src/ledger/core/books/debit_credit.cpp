/*
 * Tests both sides apart, so 500 against 500 still counts.
 */
#include "ledger/core/books/debit_credit.h"

#include <cmath>

namespace morvel::ledger {

bool DebitCredit::holds_amount() const {
    return std::fabs(md) > 0.001 || std::fabs(dal) > 0.001;
}

} // namespace morvel::ledger
