#pragma once
#include "payroll/core/outputs/output_filter.h"
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"

#include <QMap>

#include <memory>

#include <array>
#include <optional>
#include <vector>

namespace morvel::ledger {
struct FirmSetup;
}

namespace morvel::store {
class Database;
}

namespace morvel::report {
class MemoryDataset;
}

namespace morvel::payroll {

struct StatutoryParameters;

// What a pay-list note says about a standing salary (module 101) or a personal evaluation (102).
struct StandingSalaryNote {
    int module = 101;
    int centre = 0;
    int output = 0;
    double days = 0;
    double hours = 0;
    QString name;  // "stálý plat" or the evaluation's name
};
// "ST PLAT:" notes of 35 characters or more, "OS OH" notes of 17 or more; nothing for another note.
std::optional<StandingSalaryNote> read_standing_salary_note(const QString& note);

// One entry of the overview: a gross-wage row of the month, or a standing salary or evaluation
// from the pay list (module 101 or 102, no block number).
struct GrossOverviewRow {
    int block = 0;  // Pocitadlo of the gross-wage row
    int employee = 0;
    QString surname;
    QString first_name;
    int module = 0;
    int column = 0;
    double days_worked = 0, days_not_worked = 0;
    double hours_worked = 0, hours_not_worked = 0, hours_secondary = 0;
    QString date;  // as stored, "dd.mm."
    int centre = 0, output = 0, machine = 0;
    std::array<double, 4> parts{};
    double amount = 0;
    QString text;
    QString salary_name;
    int date_month = 0, date_day = 0;  // 0 for a blank date, which sorts first
};

// The month's gross-wage rows and the standing salaries of its pay list that pass the filter, each
// employee's rows together, by column, month and day of the date, then as read.
std::vector<GrossOverviewRow> gross_overview_rows(store::Database& payroll, const OutputFilter& filter, int month);

// What the detailed overview shows beside an amount: its parts under the headings of the column's
// one structure row, or the compensation record behind a compensation column's row.
struct GrossOverviewLookups {
    QMap<int, QString> column_names;
    QMap<int, std::array<QString, 4>> part_headings;  // columns with exactly one structure row
    QList<int> compensation_columns;
    QMap<int, QString> compensations;  // by gross-wage row: "Doklad 12, prům. 250 Kč, ..."
};
GrossOverviewLookups read_gross_overview_lookups(store::Database& payroll, int month, const StatutoryParameters& statutory,
                                                 const QMap<int, QString>& column_names);
QString gross_row_breakdown(const GrossOverviewRow& row, const GrossOverviewLookups& lookups);

// The control totals of the whole pay list: modules 2, 4 and 3.
struct GrossControlTotals {
    double gross = 0;
    double social_benefits = 0;
    double natural = 0;
};
GrossControlTotals read_gross_control_totals(store::Database& payroll, int month);

struct GrossOverviewOptions {
    bool detailed = false;
    bool header_on_each_page = true;    // "Záhlaví na každé stránce"
    bool header_after_employee = false; // "Záhlaví za jménem pracovníka"
};
// The column subtotal as the print rounds it: the sum + 0.499 to a whole number, halves to even.
double rounded_column_total(double sum);

report::Report gross_overview_report(bool detailed);
report::DataSources gross_overview_sources(const std::vector<GrossOverviewRow>& rows, const GrossOverviewLookups& lookups,
                                           const GrossControlTotals& control, const GrossOverviewOptions& options,
                                           int month, const ledger::FirmSetup& firm, const QString& restriction, int year);

// The dataset "Hrube" of the breakdown's template: the overview's rows by employee number with the
// column's name, amounts to whole crowns (halves to even), no standing-salary name.
std::shared_ptr<report::MemoryDataset> gross_breakdown_dataset(const std::vector<GrossOverviewRow>& rows,
                                                               const QMap<int, QString>& column_names);

} // namespace morvel::payroll
