#pragma once
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"

class QWidget;

namespace morvel::ledger {

// Previews a report in a window of its own that stays open after `owner`'s task closes (deleted
// when it is closed).
void preview_report(QWidget* owner, const report::Report& report, report::DataSources sources,
                    const QString& parent_form);

} // namespace morvel::ledger
