#pragma once

namespace morvel::store {
class Database;
}

namespace morvel::demo {

// What the demonstration firm's net-pay computation needs beyond the cards and gross wages: the
// column of the fixed salary (the structure's second wage column, named after it) and cards paid
// by the hour in the demo month without a salary on top.
void prepare_demo_net_pay(store::Database& payroll);

} // namespace morvel::demo
