#pragma once

namespace morvel::store {
class Database;
}

namespace morvel::demo {

// The employees with an account of their own are paid by transfer: a deduction column
// "Výplata na účet" takes their whole net pay and their fixed item in it names the account, so
// the payroll payment orders carry the pay beside the insurers and the tax office. The orders'
// own page settings (the firm's name, the account paid from, the folder of the bank files) go
// with it. A firm already paying so is left as it is.
void pay_demo_employees_by_transfer(store::Database& payroll, int year);

} // namespace morvel::demo
