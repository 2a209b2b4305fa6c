#pragma once
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace morvel {
class IniDocument;
}

namespace morvel::payroll {

inline const QString statutory_file_name = QStringLiteral("Nastaveni.ini");

// Gross-wage columns whose amounts do not go into social insurance, health insurance and tax:
// three rows of eight columns, 0 = none.
using ExcludedColumns = std::array<std::array<std::int16_t, 8>, 3>;

// The statutory values of payroll that change with the law, kept per firm and year in
// Nastaveni.ini of the payroll folder.
struct StatutoryParameters {
    double employer_social_rate = 24.8;  // "Legislativa" proc_soc2
    int minimum_wage = 22400;
    double sickness_rate_days_1_3 = 0;
    double sickness_rate_days_4_30 = 60;
    double sickness_rate_days_31_60 = 66;
    double sickness_rate_from_day_61 = 72;
    double care_rate = 60;      // OČR
    int maternity_rate = 69;    // PPM
    int taxpayer_credit = 2570;
    int spouse_credit = 2070;
    int partial_invalidity_credit = 210;
    int full_invalidity_credit = 420;
    int ztpp_credit = 1345;
    int student_credit = 0;
    int maximum_bonus = 999999;
    int reduction_limit_1 = 550;
    int reduction_limit_2 = 790;
    int social_maximum_base = 2350416;
    int health_maximum_base = 99999999;
    int spouse_income_limit = 68000;
    int sickness_compensation_column = 0;
    int quarantine_compensation_column = 0;
    int care_compensation_column = 0;
    int maternity_compensation_column = 0;
    int insurance_rate_code = 1;  // 1 "základní", 2 "zvýšená"
    int withholding_earnings_limit = 4500;
    ExcludedColumns excluded_columns{};
    // The average wage of the year (income tax act § 21g) and the three hourly reduction limits of
    // the wage compensation; 0 where neither the file nor the built-in tables know the year's.
    int average_wage = 48967;
    std::array<double, 3> hourly_reduction_limits{285.78, 428.58, 856.98};
    // What the file holds that is no number for its key, each naming the key and the field; the
    // key's default stands in its place, and no computation runs while any is here.
    QStringList file_refusals;
};

// The values of the year a payroll cannot be computed without that are not given (0): each by
// the label of the wage settings window it is typed in.
QStringList missing_statutory_values_of(const StatutoryParameters& values);

// Settings of the same file that the wage settings window edits besides the statutory values.
struct WageIniSettings {
    int holiday_weeks = 5;               // [dovolena] tydnu_dovolene
    bool closed_months_entry = false;    // [System] VstupDoUzavrenychMesicu
    QString district_code;               // [CSSZ] cssz_okres, three characters
    QString variable_symbol;             // [CSSZ] cssz_vs
    QString notification_email = QStringLiteral("@");  // [CSSZ] EmailNotifikace
};

QString statutory_file_path(const QString& payroll_folder);

// The values of the file; a missing file or key gives the value of the firm's year (never one of
// another firm, nor one of an earlier year: a year the built-in tables do not know has its
// minimum wage, maximum social base, average wage and reduction limits 0 until they are typed).
// A key written empty is 0, as an empty field of the wage settings window. `record_employer_rate`
// is the settings record's employer rate, the default of years before 2019; from 2019 the rate is
// read rounded to one decimal.
StatutoryParameters read_statutory_parameters(const QString& payroll_folder, int year, double record_employer_rate);
// The values the built-in tables give a year without a file.
StatutoryParameters built_in_statutory_parameters(int year);
WageIniSettings read_wage_ini_settings(const QString& payroll_folder);
bool closed_months_entry_allowed(const QString& payroll_folder);

// Writes the statutory values and the window's settings in one change of the file under its lock.
void write_wage_settings_ini(const QString& payroll_folder, const StatutoryParameters& values,
                             const WageIniSettings& settings);

// Renumbers the gross-wage columns the file `doc` points to (the four compensation columns and the
// excluded columns) by `move`; a key that is missing or 0 names no column and stays as it is. Puts
// the columns as now written into `values`; true when a key changed.
bool renumber_ini_columns(IniDocument& doc, const std::function<int(int)>& move, StatutoryParameters& values);

// A real number as the file keeps it: decimal comma, shortest form ("24,8", "60").
QString ini_real_text(double value);
// Reads "24,84" or "24.84"; nothing for a text that is no number.
std::optional<double> parse_ini_real(const QString& text);

} // namespace morvel::payroll
