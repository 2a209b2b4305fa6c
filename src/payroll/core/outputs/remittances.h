#pragma once
#include "payroll/core/outputs/insurance_month_totals.h"
#include "payroll/core/outputs/month_pay_lists.h"
#include "platform/report/data_sources.h"

#include <vector>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

// What the firm pays out for one month of payroll: income tax, social insurance with its
// discounts, and health insurance per insurer.

struct TaxRemittance {
    double advance = 0;  // notes beginning "Z", either case
    double withholding = 0;  // notes beginning "S", either case
    int advance_rows = 0;
    int withholding_rows = 0;
};

struct InsurerRemittance {
    int number = 0;
    QString name;  // as the pay list writes it after the number
    int employee = 0;
    int employer = 0;
    int total = 0;
    int insured = 0;  // those taxed on their own record
    int base = 0;
};

struct HealthRates {
    double employee = 4.5;
    double employer = 9.0;
};

struct MonthRemittances {
    TaxRemittance tax;
    SocialInsuranceTotals social;
    DiscountTotals employer_discount;
    DiscountTotals employee_discount;
    std::vector<InsurerRemittance> insurers;   // by insurer number
    std::vector<PayListRow> discount_rows;     // social bases of insured persons of kind 5
};

// Health premiums are worked out on each employee's base rounded up to whole crowns and summed
// per insurer. A health row whose insurer is no number stops the run with a message naming the
// employee. A missing pay list raises the database error.
MonthRemittances month_remittances(store::Database& payroll, int month, const SocialRates& social,
                                   const HealthRates& health);

// The variables and the datasets "odvody_zp" and "narok_na_slevu" of the remittances template.
report::DataSources remittances_sources(const MonthRemittances& r, int month, int year, const QString& firm);

} // namespace morvel::payroll
