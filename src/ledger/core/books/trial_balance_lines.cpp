#include "ledger/core/books/trial_balance_lines.h"

#include "ledger/core/books/account_chart.h"
#include "platform/store/database.h"

#include <array>

namespace morvel::ledger {

namespace {

using TrialKind = TrialBalanceLine::Kind;

// Opening, period turnover and the turnover from January of one level.
struct Level {
    DebitCreditSum opening, period, year_to_date;

    bool holds_amount() const {
        return opening.value().holds_amount() || period.value().holds_amount() ||
               year_to_date.value().holds_amount();
    }
};

// Every line shows a balance positive on the side it stands on, so that an analytic account and
// its synthetic total never show one balance on two sides; a zero balance keeps the chart's side.
DebitCredit on_own_side(const DebitCredit& kind_side) {
    const double balance = kind_side.md - kind_side.dal;
    if (balance > 0) return {balance, 0};
    if (balance < 0) return {0, -balance};
    return kind_side;
}

DebitCredit plus(const DebitCredit& a, const DebitCredit& b) {
    DebitCreditSum s;
    s.add(a);
    s.add(b);
    return s.value();
}

class TrialBalanceRun {
public:
    TrialBalanceRun(const TrialBalanceOptions& o, AccountChart& chart) : o_(o), chart_(chart) {}

    void add_row(int su, int au, int st, int year, int month, double md, double dal) {
        if (started_ && su != su_) {
            close_centre();
            close_analytic();
            close_synthetic();
        } else if (started_ && au != au_) {
            close_centre();
            close_analytic();
        } else if (started_ && st != st_) {
            close_centre();
        }
        started_ = true;
        su_ = su, au_ = au, st_ = st;
        const int period = period_number(year, month);
        const bool opening = o_.wide ? (month == 0 || year < o_.period.year) : period < o_.period.first();
        for (Level* l : {&levels_[1], &levels_[2], &levels_[3]}) {
            if (opening) l->opening.add(md, dal);
            if (o_.period.within(period)) l->period.add(md, dal);
            if (o_.wide && month != 0 && year >= o_.period.year) l->year_to_date.add(md, dal);
        }
        if (o_.period.within(period)) levels_[0].period.add(md, dal);
        if (o_.wide && month != 0 && year >= o_.period.year) levels_[0].year_to_date.add(md, dal);
    }

    QList<TrialBalanceLine> finish() {
        if (started_) {
            close_centre();
            close_analytic();
            close_synthetic();
        }
        lines_ << TrialBalanceLine{TrialKind::Total, 0, 0, 0, {},
                                   amounts(levels_[0].opening.value(), levels_[0], closing_total_.value())};
        for (int c = 0; c < 10; ++c)
            lines_ << TrialBalanceLine{TrialKind::Recapitulation, c, 0, 0, {},
                                       amounts(classes_[size_t(c)].opening.value(), classes_[size_t(c)],
                                               class_closing_[size_t(c)].value())};
        return lines_;
    }

private:
    // Narrow: the period's turnover leads to the closing state; wide: the turnover from January.
    DebitCredit closing_turnover(const Level& l) const {
        return o_.wide ? l.year_to_date.value() : l.period.value();
    }

    std::vector<DebitCredit> amounts(const DebitCredit& opening, const Level& l, const DebitCredit& closing) const {
        if (o_.wide) return {opening, l.period.value(), l.year_to_date.value(), closing};
        return {opening, l.period.value(), closing};
    }

    QString wide_name(const QString& name) const { return o_.wide ? name.toLower() : QString(); }

    void close_centre() {
        Level& l = levels_[3];
        if (o_.by_centre && l.holds_amount()) {
            const DebitCredit opening = on_own_side(chart_.on_side(su_, au_, l.opening.value()));
            const DebitCredit closing = on_own_side(chart_.on_side(su_, au_, plus(opening, closing_turnover(l))));
            lines_ << TrialBalanceLine{TrialKind::Centre, su_, au_, st_, wide_name(chart_.analytic(su_, au_).name),
                                       amounts(opening, l, closing)};
            ++centre_lines_;
        }
        l = Level();
    }

    void close_analytic() {
        Level& l = levels_[2];
        const bool printed = o_.by_centre ? centre_lines_ > 1 : l.holds_amount();
        if (printed) {
            const DebitCredit opening = on_own_side(chart_.on_side(su_, au_, l.opening.value()));
            const DebitCredit closing = on_own_side(chart_.on_side(su_, au_, plus(opening, closing_turnover(l))));
            const QString name = o_.by_centre ? QString() : wide_name(chart_.synthetic(su_).name);
            lines_ << TrialBalanceLine{TrialKind::Analytic, su_, au_, 0, name, amounts(opening, l, closing)};
        }
        l = Level();
        centre_lines_ = 0;
    }

    void close_synthetic() {
        Level& l = levels_[1];
        const DebitCredit opening = on_own_side(chart_.on_side(su_, l.opening.value()));
        const DebitCredit closing = on_own_side(chart_.on_side(su_, plus(opening, closing_turnover(l))));
        levels_[0].opening.add(opening);
        closing_total_.add(closing);
        if (su_ >= 0 && su_ <= 999) {
            const size_t c = size_t(su_ / 100);
            classes_[c].opening.add(opening);
            classes_[c].period.add(l.period.value());
            classes_[c].year_to_date.add(l.year_to_date.value());
            class_closing_[c].add(closing);
        }
        lines_ << TrialBalanceLine{TrialKind::Synthetic, su_, 0, 0, {}, amounts(opening, l, closing)};
        l = Level();
    }

    const TrialBalanceOptions& o_;
    AccountChart& chart_;
    std::array<Level, 4> levels_;  // 0 the report, 1 synthetic, 2 analytic, 3 cost centre
    DebitCreditSum closing_total_;
    std::array<Level, 10> classes_;
    std::array<DebitCreditSum, 10> class_closing_;
    QList<TrialBalanceLine> lines_;
    bool started_ = false;
    int su_ = 0, au_ = 0, st_ = 0;
    int centre_lines_ = 0;
};

} // namespace

QList<TrialBalanceLine> trial_balance_lines(store::Database& db, const QString& table,
                                            const TrialBalanceOptions& options, AccountChart& chart) {
    TrialBalanceRun run(options, chart);
    // Rows of synthetic account 0, outside the chosen accounts or after the last month never count.
    store::Query q = db.query(
        QStringLiteral("SELECT Su, Au, St, Rok_zuctovani, Mesic_zuctovani, Kcs_MD, Kcs_Dal FROM %1 "
                       "WHERE Su <> 0 AND Su BETWEEN ? AND ? AND Rok_zuctovani * 100 + Mesic_zuctovani <= ? "
                       "ORDER BY Su, Au, St, Rok_zuctovani, Mesic_zuctovani, Pocitadlo")
            .arg(table),
        {options.su_from, options.su_to, options.period.last()});
    while (q.next())
        run.add_row(q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt(),
                    q.value(4).toInt(), q.value(5).toDouble(), q.value(6).toDouble());
    return run.finish();
}

} // namespace morvel::ledger
