#include "payroll/windows/posting/posting_run_window.h"

#include "ledger/core/control/ledger_control_record.h"
#include "ledger/core/firm/firm_setup.h"
#include "payroll/core/netpay/net_pay_run.h"
#include "payroll/core/posting/machine_posting.h"
#include "platform/path_resolver.h"
#include "platform/store/database.h"
#include "shared/core/dates.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/print_preview_window.h"

#include <QCoreApplication>

#include <QLineEdit>
#include <QPushButton>

namespace morvel::payroll {

MachinePostingWindow::MachinePostingWindow(QWidget* parent)
    : PostingRunWindow(QStringLiteral("TForm63"), QStringLiteral("mz_zuctovani_mechanizace"), QStringLiteral("Zúčtovat"),
                       parent) {}

void MachinePostingWindow::open(PayrollSession& session) {
    prepare(session, QStringLiteral("Zúčtování mechanizace"), true);
    exec();
}

void MachinePostingWindow::showCosts(const MachineCosts& costs, int month) {
    if (!previewAfterRun) return;
    store::Database ledger_db(session_->main_ledger_folder);
    auto* preview = new PrintPreviewWindow(QCoreApplication::applicationDirPath(), this);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->setWindowFlag(Qt::Window, true);
    preview->preview(machine_costs_report(ledger::read_firm_setup(ledger_db), month, session_->year, QDateTime::currentDateTime()),
                     machine_costs_sources(costs), objectName());
}

QList<qint64> MachinePostingWindow::run() {
    PayrollSession& s = *session_;
    const int month = this->month()->text().toInt();
    const QString control_path = ledger::ledger_control_path(s.main_ledger_folder);
    const ledger::LedgerControlRecord control =
        control_path.isEmpty() ? s.ledger_control : ledger::LedgerControlRecord::load(control_path);
    if (control.is_month_closed(month)) {
        refuse(machine_closed_month_text(month, s.year));
        return {};
    }
    store::Database payroll(resolve_path(s.payroll_folder));
    if (!payroll.tableExists(pay_list_name(month))) {
        refuse(QStringLiteral("Výplatní listina za měsíc  %1  nebyla nalezena - nelze pokračovat.").arg(month_name(month, s.year)));
        return {};
    }
    showMessages({});
    setStatus(QStringLiteral("Načítám  hrubé  mzdy  -  čekejte  prosím."));
    const MachineCosts costs = compute_machine_costs(payroll, month);
    setStatus({});
    if (!costs.errors.isEmpty()) {
        showMessages(costs.errors + QStringList{QString(), QStringLiteral("NELZE  POKRAČOVAT !!!")});
        return {};
    }
    if (costs.rows.isEmpty()) {
        inform_user(no_machine_hours_text(month, s.year));
        return {};
    }
    showCosts(costs, month);
    if (!ask_yes_no(QStringLiteral("Mají se položky podle předchozí sestavy zúčtovat v účetnictví?"), windowTitle()))
        return {};
    setStatus(QStringLiteral("Zapisuji data do účetnictví."));
    const ledger::PostingResult out = post_machine_costs(s.main_ledger_folder, s.year, month, costs,
                                                         document()->text().toLongLong(), store::Database::LockWait{2000, 3});
    if (!out.posted()) {
        refuse(out.message);
        return {};
    }
    setStatus({});
    if (out.nothing_written()) {
        inform_user(ledger::nothing_to_post_text());
        accept();
        return {};
    }
    showDocument(PostingDocumentKind::Machines, s.main_ledger_folder, month, out.batch, out.row_ids);
    accept();
    return out.row_ids;
}

} // namespace morvel::payroll
