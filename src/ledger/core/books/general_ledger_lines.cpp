/*
 * Produces the general ledger's printed lines one at a time from a stream of journal rows. next()
 * hands out lines from a queue and, when that is empty, takes one more row or, after the last,
 * writes the ending. A row first closes the accounts it leaves, then opens its own, then adds a
 * line and feeds the sums for the analytic account, the synthetic account, the whole book and the
 * result. Rows of one account must come together, since a change of number is what ends an
 * account. restart() prepares another pass from the beginning.
 */
#include "ledger/core/books/general_ledger_lines.h"

#include "ledger/core/books/account_chart.h"
#include "ledger/core/books/book_texts.h"
#include "ledger/core/books/general_ledger_rows.h"
#include "ledger/core/control/ledger_control_record.h"

namespace morvel::ledger {

namespace {

using Kind = GeneralLedgerLine::Kind;

const QString kDots = QStringLiteral("...    ");

bool within(int su, std::int16_t from, std::int16_t to) {
    return su >= from && su <= to;
}

// The row's account column: month, account, analytic account, cost centre and output.
QString account_column(const GeneralLedgerRow& r) {
    // Month 3, account 221, analytic 1, centre 5 and output 12 give "3  221/001-05  012"; an
    // analytic account of 0 gives " ..." and a centre or output of 0 is left out.
    QString text = QStringLiteral("%1  %2").arg(r.month).arg(digits(r.su, 3));
    text += r.au == 0 ? QStringLiteral(" ...") : QStringLiteral("/") + digits(r.au, 3);
    if (r.st != 0) text += QStringLiteral("-") + digits(r.st, 2);
    if (r.output != 0) text += QStringLiteral("  ") + digits(r.output, 3);
    return text;
}

// Fifteen digits keep a whole number such as 1234567890 from turning to exponent form; 0 prints
// nothing.
QString general_number(double x) {
    return x == 0 ? QString() : QString::number(x, 'g', 15);
}

} // namespace

GeneralLedgerLines::GeneralLedgerLines(GeneralLedgerRows& rows, AccountChart& chart,
                                       const LedgerControlRecord& control, const BookPeriod& period)
    : rows_(rows), chart_(chart), control_(control), period_(period) {}

// su_ and au_ need no reset: with started_ false take() doesn't look at them before it sets them.
// The queue is emptied too, or lines of a broken-off pass would come out first.
void GeneralLedgerLines::restart() {
    rows_.restart();
    queue_.clear();
    finished_ = started_ = false;
    synthetic_opening_.clear();
    synthetic_balance_.clear();
    synthetic_turnover_.clear();
    analytic_balance_.clear();
    analytic_turnover_.clear();
    total_.clear();
    opening_result_ = posted_result_ = {};
}

std::optional<GeneralLedgerLine> GeneralLedgerLines::next() {
    // The queue can only stay empty once finish() has run and its lines are gone, so an empty
    // queue below means the end, and later calls keep returning nothing.
    while (queue_.empty() && !finished_) {
        if (std::optional<GeneralLedgerRow> row = rows_.next())
            take(*row);
        else
            finish();
    }
    if (queue_.empty()) return std::nullopt;
    GeneralLedgerLine line = std::move(queue_.front());
    queue_.pop_front();
    return line;
}

GeneralLedgerLine GeneralLedgerLines::labelled(Kind kind, const QString& label, const DebitCredit& amount,
                                               bool dots_for_zero) const {
    GeneralLedgerLine line;
    line.kind = kind;
    line.label = label;
    line.amount = amount;
    line.md = dots_for_zero ? amount_or(amount.md, kDots) : amount_text(amount.md);
    line.dal = dots_for_zero ? amount_or(amount.dal, kDots) : amount_text(amount.dal);
    return line;
}

void GeneralLedgerLines::take(const GeneralLedgerRow& row) {
    // A new synthetic account closes the analytic one as well, even when the analytic number stays
    // the same, as from 221/001 to 311/001. The analytic lines come first, and both closings read
    // the old su_ and au_.
    if (started_ && row.su != su_) {
        close_analytic();
        close_synthetic();
    } else if (started_ && row.au != au_) {
        close_analytic();
    }
    if (!started_ || row.su != su_ || row.au != au_) open_account(row);
    started_ = true;
    su_ = row.su;
    au_ = row.au;
    // The total takes openings and postings alike, each side by itself.
    total_.add(row.md, row.dal);
    if (row.is_opening())
        add_opening(row);
    else
        add_row(row);
}

void GeneralLedgerLines::open_account(const GeneralLedgerRow& row) {
    GeneralLedgerLine line;
    line.kind = Kind::Account;
    line.label = QStringLiteral("%1 / %2: %3")
                     .arg(digits(row.su, 3), digits(row.au, 3), chart_.analytic(row.su, row.au).name);
    queue_.push_back(line);
}

// result[0] gathers costs as debit less credit and result[1] revenues as credit less debit: a
// revenue posting of 1 000 credit has the difference -1 000 and adds +1 000.
void GeneralLedgerLines::add_to_result(std::array<AmountSum, 2>& result, int su, double difference) {
    const LedgerControlRecord& c = control_;
    // An account in two ranges counts once per range.
    for (const auto& [from, to] : {std::pair{c.cost_range1_from, c.cost_range1_to},
                                   std::pair{c.cost_range2_from, c.cost_range2_to}})
        if (within(su, from, to)) result[0].add(difference);
    for (const auto& [from, to] : {std::pair{c.revenue_range1_from, c.revenue_range1_to},
                                   std::pair{c.revenue_range2_from, c.revenue_range2_to}})
        if (within(su, from, to)) result[1].add(-difference);
}

void GeneralLedgerLines::add_opening(const GeneralLedgerRow& row) {
    const DebitCredit shown = chart_.on_side(row.su, row.au, {row.md, row.dal});
    queue_.push_back(labelled(Kind::Opening,
                              QStringLiteral("Počáteční stav účtu %1 / %2 k 1.%3.%4:")
                                  .arg(digits(row.su, 3), digits(row.au, 3), period_.first_text)
                                  .arg(period_.year),
                              shown, true));
    // The sums take the row's own debit and credit, not the sides shown, and the opening goes to
    // the balances but not to the turnovers.
    synthetic_opening_.add(row.md, row.dal);
    synthetic_balance_.add(row.md, row.dal);
    analytic_balance_.add(row.md, row.dal);
    add_to_result(opening_result_, row.su, shown.difference());
}

void GeneralLedgerLines::add_row(const GeneralLedgerRow& row) {
    GeneralLedgerLine line;
    line.kind = Kind::Row;
    line.account = account_column(row);
    line.polozka = QString::number(row.polozka);
    line.batch = QString::number(row.batch);
    line.date = row.date.isValid() ? row.date.toString(QStringLiteral("d.M.yyyy")) : QString();
    line.document = QString::number(row.document);
    line.amount = {row.md, row.dal};
    line.md = amount_or(row.md, kDots);
    line.dal = amount_or(row.dal, kDots);
    line.invoice = general_number(row.invoice);
    line.text = row.text;
    line.origin = row.origin;
    queue_.push_back(line);
    // A posting feeds balance and turnover alike, so each balance printed later is the opening
    // plus the turnover.
    synthetic_balance_.add(row.md, row.dal);
    synthetic_turnover_.add(row.md, row.dal);
    analytic_balance_.add(row.md, row.dal);
    analytic_turnover_.add(row.md, row.dal);
    add_to_result(posted_result_, row.su, row.md - row.dal);
}

void GeneralLedgerLines::close_analytic() {
    const QString end = end_date_text(period_);
    queue_.push_back(labelled(Kind::AnalyticTurnover,
                              QStringLiteral("Obrat účtu %1 / %2 k %3").arg(su_).arg(au_).arg(end),
                              analytic_turnover_.value(), false));
    // The balance goes through the account chart's on_side() and prints near-zero sides as dots,
    // while the turnover above keeps its two sums as they are and prints 0 as an amount.
    queue_.push_back(labelled(Kind::AnalyticBalance,
                              QStringLiteral("Zůstatek účtu %1 / %2 k %3").arg(su_).arg(au_).arg(end),
                              chart_.on_side(su_, au_, analytic_balance_.value()), true));
    // Cleared for the next analytic account; the synthetic sums run on until the synthetic number
    // changes.
    analytic_balance_.clear();
    analytic_turnover_.clear();
}

void GeneralLedgerLines::close_synthetic() {
    // Two edge lines, one with SU and one with the number, come ahead of the sums.
    for (const QString& edge : {QStringLiteral("SU"), digits(su_, 3)}) {
        GeneralLedgerLine heading;
        heading.kind = Kind::SyntheticHeading;
        heading.edge = edge;
        queue_.push_back(heading);
    }
    const BookPeriod& p = period_;
    queue_.push_back(labelled(Kind::SyntheticOpening,
                              QStringLiteral("Počáteční stav SU %1 k 1.%2.%3:").arg(su_).arg(p.first_text).arg(p.year),
                              chart_.on_side(su_, synthetic_opening_.value()), true));
    const QString months =
        p.first_text == p.last_text ? p.first_text : QStringLiteral("%1 až %2").arg(p.first_text, p.last_text);
    queue_.push_back(labelled(Kind::SyntheticTurnover,
                              QStringLiteral("Obrat za období %1 / %2:").arg(months).arg(p.year),
                              synthetic_turnover_.value(), false));
    queue_.push_back(labelled(Kind::SyntheticBalance,
                              QStringLiteral("Zůstatek účtu %1 k %2").arg(su_).arg(end_date_text(p)),
                              chart_.on_side(su_, synthetic_balance_.value()), true));
    synthetic_opening_.clear();
    synthetic_balance_.clear();
    synthetic_turnover_.clear();
}

void GeneralLedgerLines::finish() {
    finished_ = true;
    // Without a single row there is no account to close, yet the total, the end line and the
    // recapitulation still follow.
    if (started_) {
        close_analytic();
        close_synthetic();
    }
    GeneralLedgerLine total = labelled(Kind::Total, QStringLiteral("CELKOVÝ SOUČET:"), total_.value(), false);
    total.section = 2;
    total.md += QStringLiteral(" MD");
    total.dal += QStringLiteral(" Dal");
    queue_.push_back(total);
    GeneralLedgerLine end;
    end.kind = Kind::End;
    end.section = 2;
    end.label = QStringLiteral("<<<  konec tisku  >>>");
    queue_.push_back(end);

    const BookPeriod& p = period_;
    GeneralLedgerLine heading;
    heading.kind = Kind::RecapHeading;
    heading.section = 3;
    heading.label = QStringLiteral("REKAPITULACE  HOSPODÁŘSKÉHO  VÝSLEDKU");
    queue_.push_back(heading);
    GeneralLedgerLine columns;
    columns.kind = Kind::RecapColumns;
    columns.section = 3;
    QString end_date = end_date_text(p);
    end_date.chop(1);
    columns.columns = {QStringLiteral("Stav k 1.%1.%2").arg(p.first_text).arg(p.year),
                       p.single_month() ? QStringLiteral("Zúčtováno v %1/%2").arg(p.first_text).arg(p.year)
                                        : QStringLiteral("Zúčtováno %1 - %2/%3").arg(p.first_text, p.last_text).arg(p.year),
                       QStringLiteral("Stav k ") + end_date};
    queue_.push_back(columns);

    // The third value is the sum of the first two: an opening of 100 and 50 posted give 150 at the
    // end of the period.
    auto recap_line = [&](const QString& label, double opening, double posted, bool result = false) {
        GeneralLedgerLine line;
        line.kind = Kind::RecapLine;
        line.result = result;
        line.section = 3;
        line.label = label;
        line.values = {opening, posted, sum_amounts({opening, posted})};
        for (size_t i = 0; i < 3; ++i) line.columns[i] = amount_text(line.values[i]);
        queue_.push_back(line);
    };
    const double costs_opening = opening_result_[0].value(), costs_posted = posted_result_[0].value();
    const double revenues_opening = opening_result_[1].value(), revenues_posted = posted_result_[1].value();
    recap_line(QStringLiteral("Náklady celkem:"), costs_opening, costs_posted);
    recap_line(QStringLiteral("Výnosy celkem:"), revenues_opening, revenues_posted);
    // The result is revenues less costs in each column: with revenues 300 and 700 and costs 200
    // and 500 it shows 100, 200 and 300.
    recap_line(QStringLiteral("HOSPODÁŘSKÝ VÝSLEDEK"), sum_amounts({revenues_opening, -costs_opening}),
               sum_amounts({revenues_posted, -costs_posted}), true);
}

} // namespace morvel::ledger
