#pragma once
#include "payroll/core/averages/average_inputs.h"
#include "payroll/core/outputs/output_filter.h"

#include <QSet>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

namespace morvel::payroll {

// One month of the twelve before the chosen month.
struct ReferenceMonth {
    int month = 0;
    int year = 0;
    bool last_year = false;  // read from last year's folder, under the card's number of last year
};
// Months m to 12 of last year, then 1 to m - 1 of this year.
std::array<ReferenceMonth, 12> sickness_reference_period(int chosen_month, int year);

// The days of month `month` of `year` that the sickness period of a social-benefit note covers
// (characters 6-13: first day, month, last day, month; the period ends in `year`). 0 for a short
// note or a date that does not exist.
int sickness_days_in_month(const QString& note, int month, int year);

struct SicknessAverageRequest {
    int chosen_month = 1;
    int year = 2000;
    QString payroll_folder;
    QString last_year_payroll_folder;
    QSet<int> columns;            // module-1 columns of this year that form the base
    QSet<int> last_year_columns;  // and of last year
    OutputFilter filter;
    bool breakdown = false;
    bool write_to_cards = false;
};

struct SicknessAverageRow {
    int employee = 0;
    int employee_last_year = 0;
    QString surname;
    QString first_name;
    std::array<double, 12> bases{};
    std::array<int, 12> days{};
    double base = 0;
    int total_days = 0;
    double daily_average = 0;
    bool breakdown = false;
};

// "V roce 2025 neexistuje měsíc 7" for each month of the period without its pay list.
QStringList missing_sickness_months(const SicknessAverageRequest& request);

// Every card that passes the filter and has a base; with `write_to_cards` the chosen month's
// average of every card that passes is written (0 without a base), all cards in one transaction.
// `progress` gets the cards done and their count.
std::vector<SicknessAverageRow> compute_sickness_averages(const SicknessAverageRequest& request,
                                                          const std::function<void(int, int)>& progress = {});

} // namespace morvel::payroll
