#include "ledger/windows/saldo/saldo_prints.h"

#include "ledger/windows/books/run_panel.h"
#include "ledger/core/books/book_runs.h"
#include "ledger/core/firm/firm_setup.h"
#include "ledger/core/ledger_session.h"
#include "ledger/core/saldo/accounting_list_print.h"
#include "ledger/core/saldo/accounting_state_print.h"
#include "ledger/core/saldo/current_state_print.h"
#include "ledger/core/saldo/debts_list_print.h"
#include "ledger/core/saldo/open_item_reader.h"
#include "ledger/main_window/ledger_messages.h"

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

PreparedBook accounting_state_book(LedgerSession& session, const SaldoChoice& c, const QString& table,
                                   const AccountingStatePrint& print, int* outside_accounts) {
    const PartnerAddresses addresses(session.database());
    const auto rows = read_open_items(session.database(), table, accounting_sort_index(print.sort));
    AccountingStateLines state = accounting_state_lines(rows, addresses, session.control, print);
    if (outside_accounts) *outside_accounts = state.outside_accounts;
    return {accounting_state_report(print),
            saldo_print_sources(state.lines, heading(session, accounting_state_title(print.month_text), restriction_text(c)))};
}

PreparedBook accounting_list_book(LedgerSession& session, const QString& table, int month, const QString& month_text) {
    const AccountingListPeriod period{month, session.year, month_text};
    const auto rows = read_open_items(session.database(), table, QStringLiteral("By_Tr3"));
    const SaldoPrintLines lines = accounting_list_lines(rows, PartnerAddresses(session.database()), period);
    return {accounting_list_report(period),
            saldo_print_sources(lines, heading(session, accounting_list_title, accounting_list_date(period)))};
}

void preview_current_state(QWidget* parent, LedgerSession& session, const SaldoChoice& c, const QString& table,
                           bool itemised) {
    preview_book(parent, current_state_book(session, c, table, itemised), parent->objectName());
}

void preview_debts_list(QWidget* parent, LedgerSession& session, const SaldoChoice& c, const QString& table,
                        bool itemised) {
    preview_book(parent, debts_list_book(session, c, table, itemised), parent->objectName());
}

void preview_accounting_state(QWidget* parent, LedgerSession& session, const SaldoChoice& c, const QString& table,
                              const AccountingStatePrint& print) {
    int outside = 0;
    const PreparedBook book = accounting_state_book(session, c, table, print, &outside);
    // Once per print, however many invoices it concerns.
    if (outside > 0) inform(QStringLiteral("Sem by počítač neměl dojít."));
    preview_book(parent, book, parent->objectName());
}

void preview_accounting_list(QWidget* parent, LedgerSession& session, const QString& table, int month,
                             const QString& month_text) {
    preview_book(parent, accounting_list_book(session, table, month, month_text), parent->objectName());
}

} // namespace morvel::ledger
