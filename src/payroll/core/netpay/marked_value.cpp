#include "payroll/core/netpay/marked_value.h"

namespace morvel::payroll {

MarkedValue choose_value(const BlockedPair& pair, double computed) { return {pair.applied_to(computed), pair.blocked()}; }

} // namespace morvel::payroll
