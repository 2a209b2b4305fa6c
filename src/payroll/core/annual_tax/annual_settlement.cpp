#include "payroll/core/annual_tax/annual_settlement.h"

#include "payroll/core/annual_tax/annual_tax_corrections.h"
#include "payroll/core/queries/employee_year.h"

namespace morvel::payroll {

AnnualSettlement settle_annual_tax(store::Database& payroll, int year, int employee, qint64 card,
                                   const StatutoryParameters& monthly) {
    AnnualSettlement s;
    s.year = year;
    s.law = annual_tax_amounts(year);
    prepare_annual_corrections(payroll, year);
    const AnnualCorrections corrections = load_annual_corrections(payroll, year, card);
    s.lines.correction = corrections.values;
    s.spouse = corrections.spouse;
    s.interest = corrections.interest;

    const EmployeeYear rows = read_employee_year(payroll, employee);
    s.has_pay_lists = !rows.months.isEmpty();
    s.sums = annual_tax_sums(rows.rows, monthly);
    compute_found_lines(s.lines, s.sums, s.law);
    compute_total_lines(s.lines, s.law, s.spouse, s.interest);
    return s;
}

void recompute_annual_totals(AnnualSettlement& settlement) {
    compute_total_lines(settlement.lines, settlement.law, settlement.spouse, settlement.interest);
}

} // namespace morvel::payroll
