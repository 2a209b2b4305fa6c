#include "payroll/core/netpay/computation_rules.h"

#include "payroll/core/control/payroll_settings_record.h"
#include "payroll/core/control/statutory_parameters.h"
#include "payroll/core/control/statutory_value_rules.h"
#include "payroll/core/statutory/missing_statutory_values.h"

namespace morvel::payroll {

ComputationRules computation_rules(int year, const PayrollSettingsRecord& settings, const StatutoryParameters& statutory) {
    ComputationRules r;
    if (!computable_year(year)) throw missing_statutory_values(year);
    if (const auto refused = statutory_refusal_message(statutory, settings, year)) throw ActionError(*refused);
    if (const QStringList missing = missing_statutory_values_of(statutory); !missing.isEmpty())
        throw missing_statutory_values(year, missing);
    r.insurance.year = payroll_year_amounts(year, statutory.average_wage);
    r.insurance.employee_social_rate = settings.employee_social_rate;
    r.insurance.employer_social_rate = statutory.employer_social_rate;
    r.insurance.employee_health_rate = settings.employee_health_rate;
    r.insurance.employer_health_rate = settings.employer_health_rate;
    r.insurance.pensioner_health_exempt_amount = settings.pensioner_health_exempt_amount;
    r.insurance.minimum_wage = statutory.minimum_wage;
    r.insurance.social_maximum_base = statutory.social_maximum_base;
    r.insurance.health_maximum_base = health_maximum_in_force(statutory);
    r.tax.year = r.insurance.year;
    r.tax.withholding_earnings_limit = withholding_limit_in_force(statutory, year);
    r.tax.minimum_wage = statutory.minimum_wage;
    r.tax.maximum_bonus = maximum_bonus_in_force(statutory);
    return r;
}

} // namespace morvel::payroll
