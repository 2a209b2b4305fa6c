#pragma once
#include "payroll/core/item_statistics/statistics_gross_rows.h"
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"

#include <array>

namespace morvel::ledger {
struct FirmSetup;
}

namespace morvel::payroll {

// A benefit record's text as the gross-wage entry writes it.
struct BenefitRecord {
    enum Kind { Sickness, Care, Maternity, Undecodable } kind = Undecodable;
    QString document;
    QString period;       // "03.02. - 10.02."
    QString daily_base;   // as written
    std::array<int, 4> days{};      // the four bands
    std::array<int, 4> per_day{};   // crowns per day of each band
    int calendar_days = 0;          // maternity: the record's days; else the bands' sum
};
BenefitRecord decode_benefit_record(const QString& text);

// One printed line: a record, an undecodable record, a group's sum or a separator.
struct BenefitLine {
    int row = -1;  // the record's place in the rows; -1 for a group's sum or a separator
    BenefitRecord record;
    QString sum_text;
};

struct BenefitsReport {
    std::vector<StatisticsGrossRow> rows;
    std::vector<BenefitLine> lines;
    std::array<double, 3> paid{};       // sickness, care, maternity
    std::array<int, 3> days{};
    std::array<double, 3> workdays{};
};

// The benefit records (module 4) of the gross wages of the chosen months, grouped by month or by
// employee; records of nothing paid are left out when the employer pays the benefits.
BenefitsReport sickness_benefits(store::Database& payroll, const StatisticsSelection& selection, bool by_month,
                                 bool employer_pays, int year);

report::Report sickness_benefits_report();
report::DataSources sickness_benefits_sources(const BenefitsReport& report, const StatisticsSelection& selection,
                                              const ledger::FirmSetup& firm, int year);

} // namespace morvel::payroll
