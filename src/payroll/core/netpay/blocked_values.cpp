#include "payroll/core/netpay/blocked_values.h"

namespace morvel::payroll {

MarkedValue choose_value(const BlockedPair& pair, double computed) {
    const double start = pair.absolute != 0 ? pair.absolute : computed;
    return {start + pair.difference, pair.absolute != 0 || pair.difference != 0};
}

} // namespace morvel::payroll
