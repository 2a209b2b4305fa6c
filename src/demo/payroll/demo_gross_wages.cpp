#include "demo/payroll/demo_gross_wages.h"

#include "demo/ledger/demo_code_lists.h"
#include "payroll/core/compensation/compensation.h"
#include "payroll/core/compensation/reduction_limits.h"
#include "payroll/core/control/statutory_parameters.h"
#include "payroll/core/gross/gross_wage_table.h"
#include "platform/store/database.h"
#include "shared/core/ini_access.h"

namespace morvel::demo {

namespace {

constexpr int month = 1;
constexpr int sick_employee = 3;
constexpr int sickness_column = 8; // the second column of benefits (module 5)
constexpr double hourly_rate = 185.5;

void add_hourly_wages(store::Database& payroll) {
    const std::tuple<int, double, int> wages[] = {{1, 168, 200}, {2, 160, 300}, {3, 88, 200},
                                                  {4, 84, 900},  {6, 168, 900}, {10, 176, 200}};
    for (const auto& [employee, hours, output] : wages) {
        payroll::GrossWageRow r;
        r.month = month;
        r.employee = employee;
        r.module = 1;
        r.column = 1;
        r.column_name = QStringLiteral("Časová mzda");
        r.days_worked = hours / 8;
        r.hours_worked = hours;
        r.cost_centre = demo_work_centre(output);
        r.output = output;
        r.values[0] = hours;
        r.values[1] = hourly_rate;
        r.amount = hours * hourly_rate;
        payroll::stamp_employee(payroll, r);
        payroll::append_gross_wage_row(payroll, r);
    }
}

} // namespace

void fill_demo_gross_wages(store::Database& payroll, int year) {
    payroll.exec(
        QStringLiteral("UPDATE Ridici SET text = 'Náhrada mzdy - nemoc' WHERE Modul = 5 AND Sloupec = ?"),
        {sickness_column});
    write_ini_integer(payroll::statutory_file_path(payroll.folder()), QStringLiteral("Legislativa2009"),
                      QStringLiteral("NahradaNemocSloupec"), sickness_column);
    payroll.exec(QStringLiteral("UPDATE Os_karty SET PdovH4min = 245.6, PdovD4min = 1964.8 WHERE Cislo = ?"),
                 {sick_employee});
    payroll::ensure_gross_wage_table(payroll, month);
    payroll.transaction([&] { add_hourly_wages(payroll); },
                        {payroll::gross_wage_table_name(month), QStringLiteral("Os_karty")});
    if (!payroll::reduction_limits_known(year)) return;
    payroll::CompensationEntry sickness;
    sickness.employee = sick_employee;
    sickness.month = month;
    sickness.year = year;
    sickness.column = sickness_column;
    sickness.column_name = QStringLiteral("Náhrada mzdy - nemoc");
    sickness.document = QStringLiteral("NE-0142");
    sickness.from = DateValue::fromYmd(year, month, 12);
    sickness.to = DateValue::fromYmd(year, month, 23);
    sickness.figures = payroll::compute_compensation(payroll, sick_employee, sickness.kind, sickness.from,
                                                     sickness.to, year);
    payroll::write_compensation(payroll, sickness);
}

} // namespace morvel::demo
