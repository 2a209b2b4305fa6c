/*
 * Holds the steps that frame an output of the monthly hub: checking what the clerk typed, raising
 * the wait label, reading the firm's data and showing the preview. checked_filter raises the label
 * and preview_output takes it down, so a caller that stops in between has to hide it itself.
 */
#include "payroll/windows/outputs/hub_print_steps.h"

#include "ledger/core/firm/firm_setup.h"
#include "payroll/core/payroll_session.h"
#include "payroll/main_window/payroll_main_window.h"
#include "payroll/windows/outputs/monthly_outputs_window.h"
#include "payroll/windows/window_parts.h"
#include "platform/store/database.h"
#include "shared/widgets/print_preview_window.h"

#include <QCoreApplication>
#include <QLineEdit>

namespace morvel::payroll {

void preview_output(MonthlyOutputsWindow& hub, const report::Report& report, const report::DataSources& sources,
                    const QString& form) {
    hub.showWait(false);
    show_report_preview(&hub, report, sources, form);
}

ledger::FirmSetup firm_of(const PayrollSession& session) {
    // The firm's setup is read from the ledger folder, not from the payroll one.
    store::Database ledger(session.ledger_folder);
    return ledger::read_firm_setup(ledger);
}

// The filter and the month check every list output runs first.
std::optional<OutputFilter> checked_filter(MonthlyOutputsWindow& hub) {
    std::optional<OutputFilter> filter = hub.filter();
    if (!filter || !hub.monthTablesFound()) return std::nullopt;
    hub.showWait(true);
    return filter;
}

// A typed aspect number: blank is 0, else it must be 1-10.
std::optional<int> aspect_number(MonthlyOutputsWindow& hub, const QString& field, const QString& message) {
    QLineEdit* edit = hub.edit(field);
    const QString text = edit->text().trimmed();
    if (text.isEmpty()) return 0;
    bool ok = false;
    const int k = text.toInt(&ok);
    // A typed 0 is refused although blank returns 0, so a caller can read 0 as no aspect chosen;
    // "3a" fails in toInt and is refused too.
    if (ok && k >= 1 && k <= 10) return k;
    payroll_messages().inform(message);
    edit->setFocus();
    return std::nullopt;
}

} // namespace morvel::payroll
