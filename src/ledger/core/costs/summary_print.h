#pragma once
#include "ledger/core/costs/calculation_summaries.h"
#include "ledger/core/costs/cost_names.h"
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"

#include <QDateTime>

namespace morvel::ledger {

struct FirmSetup;

// The header texts a calculation run sets before its print.
struct CalculationHeading {
    int year = 0;
    QString period{};     // "za  období 1 - 6 / 2026   (jen běžný rok)"
    QString restriction{};  // "Omezení: ..."
    QDateTime printed = QDateTime::currentDateTime();
};

// "kalkulace" (TForm40): costs and revenues by output, centre and account, with the totals of each
// output and centre and of each synthetic account that has two rows or more.
report::Report account_summary_report();
report::DataSources account_summary_sources(const QList<SummaryRow>& rows, bool only_synthetic,
                                            const CostNames& names, const FirmSetup& firm,
                                            const CalculationHeading& heading);

// "kalkulační jednotky" (TForm100): the same by calculation unit.
report::Report unit_summary_report();
report::DataSources unit_summary_sources(const QList<SummaryRow>& rows, const CostNames& names,
                                         const FirmSetup& firm, const CalculationHeading& heading);

// An amount as the calculation prints show it: "1 234,50", "..." for zero.
QString cost_amount_text(double x);

} // namespace morvel::ledger
