/*
 * Joins a report form with the data behind it for three books. The general ledger goes straight to
 * a dataset over the session's database, with no work table built here. The trial balance and the
 * cash book each build a work table, read it into a list of finished lines and make their data
 * from that list. Both pass the run's progress on to the table builder and stop when it returns
 * nothing.
 */
#include "ledger/core/books/book_runs.h"

#include "ledger/core/books/account_chart.h"
#include "ledger/core/books/cash_book_report.h"
#include "ledger/core/books/cash_book_table.h"
#include "ledger/core/books/general_ledger_report.h"
#include "ledger/core/books/trial_balance_report.h"
#include "ledger/core/books/trial_balance_table.h"
#include "ledger/core/firm/firm_setup.h"
#include "ledger/core/ledger_session.h"

namespace morvel::ledger {

PreparedBook general_ledger_book(LedgerSession& session, const BookPeriod& period, bool wide) {
    store::Database& db = session.database();
    return {general_ledger_report(wide),
            book_sources(general_ledger_dataset(db, session.control, period),
                         general_ledger_heading(read_firm_setup(db), period))};
}

std::optional<PreparedBook> trial_balance_book(LedgerSession& session, const TrialBalanceOptions& options,
                                               const RunProgress& progress) {
    store::Database& db = session.database();
    const std::unique_ptr<WorkTable> table = build_trial_balance_table(db, options.period, options.by_centre, progress);
    if (!table) return std::nullopt;
    AccountChart chart(db);
    // The lines are read while the table's owner is still in scope; the book made from them no
    // longer needs the table.
    const QList<TrialBalanceLine> lines = trial_balance_lines(db, table->name(), options, chart);
    return PreparedBook{trial_balance_report(options.wide), trial_balance_sources(lines, options, read_firm_setup(db))};
}

std::optional<PreparedBook> cash_book(LedgerSession& session, const BookPeriod& period, int analytic,
                                      const RunProgress& progress) {
    store::Database& db = session.database();
    const int account = session.control.cash_account;
    const std::unique_ptr<WorkTable> table = build_cash_book_table(db, account, analytic, period, progress);
    if (!table) return std::nullopt;
    return PreparedBook{cash_book_report(),
                        cash_book_sources(cash_book_lines(db, table->name(), account, period), period,
                                          read_firm_setup(db))};
}

} // namespace morvel::ledger
