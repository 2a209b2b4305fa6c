/*
 * Loads and stores the statement settings in one section of an ini file. Reading and writing both
 * walk the same table of keys and members, so a field added to that table is handled in both
 * directions, and one left out of it is neither loaded nor saved.
 */
#include "payroll/core/submissions/statement_settings.h"

#include "payroll/core/control/statutory_parameters.h"
#include "shared/core/ini_access.h"

#include <array>
#include <utility>

namespace morvel::payroll {

namespace {

const QString kSection = QStringLiteral("Data_Form117");

// Pairs each ini key with a pointer to the member that holds it. The array size must be raised
// with each new entry: too small does not compile, too large leaves a null key at the end.
std::array<std::pair<const char*, QString StatementSettings::*>, 15> setting_keys() {
    using S = StatementSettings;
    return {{{"OsszKod", &S::district_code},
             {"OsszNazev", &S::district_name},
             {"Nazev", &S::name},
             {"Ic", &S::company_id},
             {"VS", &S::variable_symbol},
             {"Ulice", &S::street},
             {"Cp", &S::house_number},
             {"Obec", &S::town},
             {"Psc", &S::postcode},
             {"Stat", &S::country},
             {"BankovniSpojeni", &S::bank_account},
             {"Prijmeni", &S::surname},
             {"Jmeno", &S::first_name},
             {"Telefon", &S::phone},
             {"Email", &S::email}}};
}

} // namespace

StatementSettings read_statement_settings(const QString& payroll_folder) {
    const QString file = statutory_file_path(payroll_folder);
    StatementSettings settings;
    // The member's initial value is passed as the fallback, so a missing Stat stays "CZ" and the
    // other fields stay empty.
    for (const auto& [key, field] : setting_keys())
        settings.*field = read_ini_string(file, kSection, QLatin1String(key), settings.*field);
    return settings;
}

void write_statement_settings(const QString& payroll_folder, const StatementSettings& settings, bool with_email) {
    const QString file = statutory_file_path(payroll_folder);
    // Only a value that changed is written: a statement closed unchanged leaves the file as it was.
    const StatementSettings held = read_statement_settings(payroll_folder);
    for (const auto& [key, field] : setting_keys()) {
        // Without with_email the e-mail is skipped even when it differs, so an empty one from such
        // a window does not erase the stored address.
        if ((!with_email && field == &StatementSettings::email) || settings.*field == held.*field) continue;
        write_ini_string(file, kSection, QLatin1String(key), settings.*field);
    }
}

} // namespace morvel::payroll
