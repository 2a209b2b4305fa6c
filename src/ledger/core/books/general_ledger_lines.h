#pragma once
#include "ledger/core/books/book_period.h"
#include "ledger/core/books/debit_credit.h"

#include <QString>

#include <array>
#include <deque>
#include <optional>

namespace morvel::ledger {

class AccountChart;
class GeneralLedgerRows;
struct GeneralLedgerRow;
struct LedgerControlRecord;

// One printed line of the general ledger.
struct GeneralLedgerLine {
    enum class Kind {
        Account,            // "211 / 001: Pokladna"
        Opening,            // the analytic account's opening state
        Row,                // a journal row of the period
        AnalyticTurnover,
        AnalyticBalance,
        SyntheticHeading,   // "SU" over the account number, at both edges
        SyntheticOpening,
        SyntheticTurnover,
        SyntheticBalance,
        Total,              // the grand total, on a page of its own
        End,
        RecapHeading,       // the profit-and-loss recapitulation, on a page of its own
        RecapColumns,
        RecapLine,
    };
    Kind kind = Kind::Row;
    int section = 1;  // 1 the accounts, 2 the grand total, 3 the recapitulation; each starts a page
    QString label;
    QString edge;     // printed at the left and the right edge
    // A journal row's columns.
    QString account, polozka, batch, date, document, invoice, text, origin;
    // The debit and credit as computed and as printed.
    DebitCredit amount;
    QString md, dal;
    // The recapitulation's three columns: opening state, posted in the period, closing state.
    std::array<double, 3> values{};
    bool result = false;  // the recapitulation's result line: its losses print red
    std::array<QString, 3> columns;
};

// The general ledger's lines from its rows: per analytic account its line, opening state, rows,
// turnover and balance; per synthetic account its opening state, turnover and balance (balances
// on the side the chart gives); the grand total of every row, opening states included; and the
// profit-and-loss recapitulation over the control record's cost and revenue ranges.
class GeneralLedgerLines {
public:
    GeneralLedgerLines(GeneralLedgerRows& rows, AccountChart& chart, const LedgerControlRecord& control,
                       const BookPeriod& period);

    void restart();
    std::optional<GeneralLedgerLine> next();

private:
    void take(const GeneralLedgerRow& row);
    void open_account(const GeneralLedgerRow& row);
    void add_opening(const GeneralLedgerRow& row);
    void add_row(const GeneralLedgerRow& row);
    void close_analytic();
    void close_synthetic();
    void finish();
    void add_to_result(std::array<AmountSum, 2>& costs_revenues, int su, double difference);
    GeneralLedgerLine labelled(GeneralLedgerLine::Kind kind, const QString& label, const DebitCredit& amount,
                               bool dots_for_zero) const;

    GeneralLedgerRows& rows_;
    AccountChart& chart_;
    const LedgerControlRecord& control_;
    BookPeriod period_;
    std::deque<GeneralLedgerLine> queue_;
    bool finished_ = false;
    bool started_ = false;
    int su_ = 0, au_ = 0;
    DebitCreditSum synthetic_opening_, synthetic_balance_, synthetic_turnover_;
    DebitCreditSum analytic_balance_, analytic_turnover_;
    DebitCreditSum total_;
    std::array<AmountSum, 2> opening_result_, posted_result_;  // costs, revenues
};

} // namespace morvel::ledger
