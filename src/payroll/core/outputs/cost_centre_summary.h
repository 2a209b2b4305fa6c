#pragma once
#include "payroll/core/outputs/output_filter.h"
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"

#include <QList>
#include <QStringList>

#include <array>
#include <vector>

namespace morvel::store {
class Database;
}
namespace morvel::ledger {
struct FirmSetup;
}

namespace morvel::payroll {

// What "Sumář podle středisek a výkonů" sums and how it groups.
struct CostCentreOptions {
    QList<int> months;  // ticked, in calendar order
    OutputFilter filter;
    bool activity_first = false;       // "výkon - středisko"
    bool centres_together = false;     // every row on cost centre -1
    bool activities_together = false;  // every row on activity -1
    bool crowns = true;
    bool hours_worked = true;
    bool hours_not_worked = true;
    bool hours_secondary = true;
    bool any_hours() const { return hours_worked || hours_not_worked || hours_secondary; }
};

// The checks before anything is read, in their order; empty when the summary can run.
QString cost_centre_summary_refusal(store::Database& payroll, const CostCentreOptions& options);

// One summed row of a month on a cost centre and activity (-1: all together).
struct CostCentreRow {
    int month = 0;
    int centre = 0;
    int activity = 0;
    double hours = 0;
    double crowns = 0;  // to hundredths
};
// A month's rows: the gross-wage entries grouped by cost centre and activity, then the standing
// salaries and personal evaluations of the pay list, then the crowns the pay list's gross total
// has above them, put on the pair with the largest single amount.
std::vector<CostCentreRow> cost_centre_month_rows(store::Database& payroll, const CostCentreOptions& options, int month);

// The printed lines: per inner group its hours and crowns, per outer group the same headed by its
// key, and the totals; thirteen month columns with the total right after the last month.
struct CostCentreLine {
    enum Kind { Heading, Hours, Crowns, Spacer } kind = Spacer;
    QString centre;    // ".." for all together
    QString activity;
    QString caption;   // "hodiny:", "Kč:", or the outer group's heading "součet  za  středisko  5 :"
    std::array<double, 13> sums{};
};
struct CostCentreSummary {
    std::array<int, 13> months{};  // month per column, 100 the total, -1 empty
    std::vector<CostCentreLine> lines;
    std::array<double, 13> hours{};
    std::array<double, 13> crowns{};
};
CostCentreSummary cost_centre_summary(std::vector<CostCentreRow> rows, const CostCentreOptions& options);

// The nominal page width by the number of ticked months: 210 to four months, 380 for twelve.
int cost_centre_paper_width(int months);

report::Report cost_centre_summary_report(int paper_width);
report::DataSources cost_centre_summary_sources(const CostCentreSummary& summary, const CostCentreOptions& options,
                                                const ledger::FirmSetup& firm, int year);

} // namespace morvel::payroll
