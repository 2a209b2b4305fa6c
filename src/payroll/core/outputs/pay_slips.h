#pragma once
#include "payroll/core/outputs/employee_facts.h"
#include "payroll/core/outputs/month_pay_lists.h"

#include <QHash>
#include <QString>

#include <array>
#include <vector>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

struct PayrollSettingsRecord;
struct StatutoryParameters;

// Whom the monthly prints of the pay list take, judged on the chosen month.
enum class PayeeChoice { ToPay = 1, WithIncome = 2, WithAnyValue = 3, Everyone = 4 };

struct SlipLine {
    enum class Kind { Title, Employee, Heading, Item, Detail, Net, Separator, Block, Plain };
    Kind kind = Kind::Plain;
    QString text;
    QString month;
    QString year_to_date;
};

struct PaySlip {
    int employee = 0;
    std::vector<SlipLine> lines;
};

struct PaySlipOptions {
    int month = 1;
    int year = 2000;
    PayeeChoice choice = PayeeChoice::WithIncome;
    std::array<int, 3> aspects{};  // aspect numbers 1-10 to print; 0 = none
    std::array<QString, 3> firm_lines;
};

// Overtime hours of the overtime column per employee: the chosen month and months 1 to it.
struct OvertimeHours {
    QHash<int, double> month;
    QHash<int, double> year_to_date;
};
// Each gross-wage table of months 1 to `month` read once; nothing when the settings name no
// overtime column or amount field.
OvertimeHours read_overtime_hours(store::Database& payroll, const PayrollSettingsRecord& settings, int month);

// The slips of the rows of months 1 to M, sorted by employee and item (RowOrder::ItemMonthCounter).
std::vector<PaySlip> build_pay_slips(const std::vector<PayListRow>& rows, const QHash<int, EmployeeFacts>& cards,
                                     const OvertimeHours& overtime, const PayrollSettingsRecord& settings,
                                     const StatutoryParameters& statutory, const PaySlipOptions& options);


// Amounts as the prints show them: "1 234,50".
QString print_amount(double x);

} // namespace morvel::payroll
