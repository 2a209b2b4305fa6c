#pragma once
#include "ledger/core/firm/firm_setup.h"
#include "ledger/core/outputs/template_trial_balance.h"
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"

namespace morvel::ledger {

inline const QString trial_balance_print_template = QStringLiteral("Uc_DynObr_Predvaha.fr3");
inline const QString trial_balance_export_template = QStringLiteral("obratova_predvaha_export.fr3");
inline const QString trial_balance_export_file = QStringLiteral("obratova_predvaha_export.xlsx");

// What the print template reads: the dataset "frMem" and the texts of the window.
struct TemplateTrialBalanceTexts {
    QString month_from, month_to, su_from, su_to;
};
report::DataSources template_trial_balance_sources(const TemplateTrialBalance& balance,
                                                   const TemplateTrialBalanceTexts& texts, int year,
                                                   const FirmSetup& firm);
// The export template reads the dataset alone.
report::DataSources template_trial_balance_data(const TemplateTrialBalance& balance);

// A loaded template as this run prints it: the subtotals per synthetic account ("GroupFooter1")
// only in the analytic breakdown, amounts in thousands as whole numbers; `data_only` leaves out
// the report's heading.
void adjust_trial_balance_template(report::Report& report, bool analytic, bool thousands, bool data_only = false);

// Writes the workbook; throws ReportError when it cannot be written.
void export_trial_balance_xlsx(const report::Report& report, const report::DataSources& sources, const QString& path);

} // namespace morvel::ledger
