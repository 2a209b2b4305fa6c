#include "payroll/core/control/wage_settings_save.h"

#include "payroll/core/payroll_session.h"

namespace morvel::payroll {

std::optional<WageRefusal> save_wage_settings(PayrollSession& session, const WageForm& form) {
    if (auto refusal = check_wage_form(form, session.settings, session.year)) return refusal;
    PayrollSettingsRecord record = session.settings;
    StatutoryParameters statutory = session.statutory;
    WageIniSettings settings = read_wage_ini_settings(session.payroll_folder);
    apply_wage_form(form, record, statutory, settings);
    record.save(payroll_settings_path(session.payroll_folder));
    write_wage_settings_ini(session.payroll_folder, statutory, settings);
    session.settings = record;
    session.statutory = statutory;
    return std::nullopt;
}

} // namespace morvel::payroll
