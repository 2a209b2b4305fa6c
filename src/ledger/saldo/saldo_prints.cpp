#include "ledger/saldo/saldo_prints.h"

#include "ledger/books/run_panel.h"
#include "ledger/core/books/book_runs.h"
#include "ledger/core/firm/firm_setup.h"
#include "ledger/core/ledger_session.h"
#include "ledger/core/saldo/current_state_print.h"
#include "ledger/core/saldo/debts_list_print.h"
#include "ledger/core/saldo/open_item_reader.h"

#include <QWidget>

namespace morvel::ledger {

namespace {

BookHeading heading(LedgerSession& session, const QString& title, const QString& period) {
    BookHeading h;
    h.firm = read_firm_setup(session.database());
    h.title = title;
    h.period = period;
    h.year = session.year;
    return h;
}

} // namespace

PreparedBook current_state_book(LedgerSession& session, const SaldoChoice& c, const QString& table, bool itemised) {
    const PartnerAddresses addresses(session.database());
    const auto rows = read_open_items(session.database(), table, QStringLiteral("By_Tr1"));
    const SaldoPrintLines lines = current_state_lines(rows, addresses, c.day, itemised);
    return {current_state_report(c.day),
            saldo_print_sources(lines, heading(session, current_state_title(c.day), restriction_text(c)))};
}

PreparedBook debts_list_book(LedgerSession& session, const SaldoChoice& c, const QString& table, bool itemised) {
    const PartnerAddresses addresses(session.database());
    const auto rows = read_open_items(session.database(), table, QStringLiteral("By_Tr14"));
    const SaldoPrintLines lines = debts_list_lines(rows, addresses, c.day, itemised);
    return {debts_list_report(),
            saldo_print_sources(lines, heading(session, debts_list_title(c.current_directions, c.day),
                                               debts_list_account_note(c.limits)))};
}

void preview_current_state(QWidget* parent, LedgerSession& session, const SaldoChoice& c, const QString& table,
                           bool itemised) {
    preview_book(parent, current_state_book(session, c, table, itemised), parent->objectName());
}

void preview_debts_list(QWidget* parent, LedgerSession& session, const SaldoChoice& c, const QString& table,
                        bool itemised) {
    preview_book(parent, debts_list_book(session, c, table, itemised), parent->objectName());
}

} // namespace morvel::ledger
