#pragma once
#include "assets/core/register/year_search.h"
#include "ledger/core/firm/firm_setup.h"
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"

#include <QDateTime>

namespace morvel::assets {

// The inventory card over the found years with monthly values: one printed line per row of the
// monthly card ("radky"), with the mark "! ! !" where the accumulated depreciation does not go on
// from the line before, the asset's line ("majetek"), its placing and its state at the end.
report::DataSources monthly_history_print_sources(const QList<FoundAsset>& years, bool with_notes);
report::Report monthly_history_report(const ledger::FirmSetup& firm, const QDateTime& printed);

// The inventory card with the accounting and tax values at the end of each year ("roky").
report::DataSources yearly_history_print_sources(const QList<FoundAsset>& years);
report::Report yearly_history_report(const ledger::FirmSetup& firm, const QDateTime& printed);

} // namespace morvel::assets
