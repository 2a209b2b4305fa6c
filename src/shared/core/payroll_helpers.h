#pragma once
#include <QString>

namespace morvel {
namespace store {
class Database;
}

// The payroll vocabulary every program may need.

// The name of a pay-list summary group 1-14 ("hrubé mzdy" ... "k výplatě"); "neznámý modul"
// for any other number.
QString wage_item_name(int group);

// Monthly disability tax credits.
constexpr int partial_disability_credit = 210;
constexpr int full_disability_credit = 420;
constexpr int ztpp_disability_credit = 1345;

// The class of a monthly disability credit: 4 for 420 + 1345, 3 for 1345, 2 for 420, 1 for 210,
// 0 for 0, -1 for any other amount.
int disability_class_of_amount(int amount);

// Look-ups in a payroll folder (os_karty, zdr_poj); a missing table throws StoreError.
// The birth number of the employee; empty when there is none.
QString employee_birth_number(store::Database& payroll, int employee);
struct HealthInsurer {
    QString code;  // kod_zp
    QString name;
};
// The insurer of that number; false (and both texts empty) when there is none.
bool employee_health_insurer(store::Database& payroll, int insurer, HealthInsurer& found);

// The employee's share read from a line of a printed contribution report: for a line with
// "(od pracovníka" the sum of the amounts in the 15 characters from position 25 and from
// position 68; 0 for any other line.
double employee_share_from_line(const QString& line);

// Sets the mark of every employee (not only those a list shows) to `state`.
void set_all_marks(store::Database& payroll, bool state);

} // namespace morvel
