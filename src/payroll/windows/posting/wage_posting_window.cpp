#include "payroll/windows/posting/posting_run_window.h"

#include "ledger/core/control/ledger_control_record.h"
#include "ledger/core/posting/repeated_document.h"
#include "ledger/core/tables/journal_table.h"
#include "payroll/core/posting/wage_posting.h"
#include "platform/path_resolver.h"
#include "platform/store/database.h"
#include "shared/core/user_dialogs.h"

#include <QLineEdit>
#include <QPushButton>

namespace morvel::payroll {

WagePostingWindow::WagePostingWindow(QWidget* parent)
    : PostingRunWindow(QStringLiteral("TForm36"), QStringLiteral("mz_zuctovani_mezd"), QStringLiteral("Spustit"), parent) {}

void WagePostingWindow::open(PayrollSession& session) {
    prepare(session, QStringLiteral("Zúčtování mezd"), false);
    exec();
}

QList<qint64> WagePostingWindow::run() {
    PayrollSession& s = *session_;
    const int month = this->month()->text().toInt();
    store::Database payroll(resolve_path(s.payroll_folder));
    if (const QString missing = missing_month_tables_text(payroll, month); !missing.isEmpty()) {
        refuse(missing);
        return {};
    }
    const QString control_path = ledger::ledger_control_path(s.main_ledger_folder);
    const ledger::LedgerControlRecord control =
        control_path.isEmpty() ? s.ledger_control : ledger::LedgerControlRecord::load(control_path);
    if (control.is_month_closed(month)) {
        refuse(wage_closed_month_text(month, s.year));
        return {};
    }
    showMessages({});
    setStatus(QStringLiteral("Načítám  hrubé  mzdy  -  čekejte  prosím."));
    const WagePostingSetup setup = read_wage_posting_setup(payroll.folder(), s.year, month);
    const WageBatch batch = build_wage_batch(payroll, setup);
    // What the run leaves out is shown before anything is written, and stays shown after.
    showMessages(batch.errors);
    if (!batch.errors.isEmpty() &&
        !ask_yes_no(QStringLiteral("Při sestavení zúčtování byly zjištěny nedostatky (viz seznam).\n"
                                   "Položky bez předpisu nebudou zaúčtovány.\n\nMají se mzdy přesto zaúčtovat?"),
                    windowTitle())) {
        setStatus({});
        return {};
    }
    // The month's earlier wage posting is the same document, posted again as its differences.
    const ledger::DocumentNumberCheck numbered{s.year, month, document()->text().toLongLong(),
                                               QStringLiteral("%") + wage_origin_mark + QStringLiteral("%")};
    if (const std::optional<QString> question = ledger::repeated_document_question(
            numbered, ledger::other_documents_numbered(s.main_ledger_folder, ledger::journal_table_name, numbered));
        question && !ask_yes_no(*question, windowTitle())) {
        setStatus({});
        return {};
    }
    setStatus(QStringLiteral("Zapisuji  do  účetnictví  -  čekejte  prosím."));
    const WagePostingOutcome out = post_wage_batch(payroll, s.main_ledger_folder, setup, batch,
                                                   document()->text().toLongLong(), store::Database::LockWait{2000, 3});
    if (!out.result.posted()) {
        refuse(out.result.message);
        return {};
    }
    s.settings.month_posted_marks[month - 1] = out.posted_on;
    if (out.result.nothing_written()) {
        setStatus(ledger::nothing_to_post_text());
        inform_user(ledger::nothing_to_post_text());
        if (batch.errors.isEmpty()) accept();
        return {};
    }
    setStatus(QStringLiteral("Zaúčtováno %1 řádků v dávce %2.").arg(out.result.row_ids.size()).arg(out.result.batch));
    showDocument(PostingDocumentKind::Wages, s.main_ledger_folder, month, out.result.batch, out.result.row_ids);
    if (batch.errors.isEmpty()) accept();
    return out.result.row_ids;
}

} // namespace morvel::payroll
