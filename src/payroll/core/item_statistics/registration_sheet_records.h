#pragma once
#include "payroll/core/item_statistics/statistics_cards.h"
#include "payroll/core/item_statistics/statistics_selection.h"
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"

namespace morvel::ledger {
struct FirmSetup;
}

namespace morvel::payroll {

struct PayrollSettingsRecord;
struct StatutoryParameters;

// What an employee's pension registration sheet needs of the chosen months.
struct RegistrationSheetLine {
    int employee = 0;
    QString name;
    int employed_days = 0;  // calendar days of the employment in the months
    int excluded_days = 0;  // sickness, care of a family member, maternity, unpaid compensation days
    double social_base = 0;
    double gross = 0;
};

// The day counts a benefit row's note holds: "N" sickness and "O" care at 23-25 and 26-28, from 2004
// also 41-43, from 2008 also 50-52; "P" maternity at 6-8. A count that is no number counts 0.
int benefit_note_days(const QString& note, int year);

std::vector<PayListRow> registration_sheet_rows(store::Database& payroll, const StatisticsSelection& selection,
                                                const StatutoryParameters& statutory);
// Rows sorted by employee; the employees without excluded days, base and gross wage get no line.
std::vector<RegistrationSheetLine> registration_sheet_lines(store::Database& payroll, const std::vector<PayListRow>& rows,
                                                            const StatisticsSelection& selection,
                                                            const QHash<int, StatisticsCard>& cards,
                                                            const PayrollSettingsRecord& settings, int year);

report::Report registration_sheet_report();
report::DataSources registration_sheet_sources(const std::vector<RegistrationSheetLine>& lines,
                                               const StatisticsSelection& selection, const ledger::FirmSetup& firm, int year);

} // namespace morvel::payroll
