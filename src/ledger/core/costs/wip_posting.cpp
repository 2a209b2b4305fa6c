/*
 * Compares, for each output and centre, the accumulated costs with the work in progress already
 * posted, and books the difference to the journal as pairs of a debit and a credit row.
 * post_work_in_progress first gathers `Rezie`, `Min_rok` and the journal into one map of groups.
 * It then hands post_to_journal a callback that rereads the posted amounts and builds the rows
 * from that same map, so the map has to be complete before the write starts. Protocol and state
 * lines are made only after the write has succeeded.
 */
#include "ledger/core/costs/wip_posting.h"

#include "ledger/core/books/cost_accounting_tables.h"
#include "ledger/core/control/ledger_control_record.h"
#include "platform/store/database.h"
#include "shared/core/amounts.h"
#include "shared/core/dates.h"
#include "shared/core/text_format.h"

#include <QDate>
#include <cmath>
#include <map>

namespace morvel::ledger {

namespace {

// The two posted sums are kept apart because reread_posted clears and refills only the journal's
// share; what came from `Rezie` and `Min_rok` is read once and must survive that.
struct GroupSums {
    AmountSum costs, posted_elsewhere, posted_journal;
};
using Groups = std::map<std::pair<int, int>, GroupSums>;

// Only the run's own origin marks work in progress: an asset's origin ("DAZ 1 INV-12") may hold
// "NV" too.
bool is_wip_origin(const QString& origin) {
    return origin.trimmed().toUpper() == wip_origin.toUpper();
}

// x is debit minus credit, so costs come in positive and work in progress on a credit account
// negative. A row goes either to the costs or to one posted sum, never to both.
void add(Groups& groups, const WipPlan& plan, int su, int au, int output, int centre, double x, bool journal) {
    GroupSums& g = groups[{output, centre}];
    if (!plan.is_posted_wip(su, au, output))
        g.costs.add(x);
    else
        (journal ? g.posted_journal : g.posted_elsewhere).add(x);
}

// The journal's work in progress on the credit accounts, read inside the write.
void reread_posted(store::Database& db, const WipPlan& plan, const WipRequest& r, Groups& groups) {
    // Without this reset the journal rows summed before the write would count twice. The costs
    // stay as first gathered.
    for (auto& [key, g] : groups) g.posted_journal = AmountSum{};
    store::Query q = db.query(
        QStringLiteral("SELECT Su, Au, Vykon, St, Kcs_MD, Kcs_Dal FROM Uctovano WHERE Rok_zuctovani = ? "
                       "AND Mesic_zuctovani BETWEEN 0 AND ? AND ((Su = ? AND Au = ?) OR (Su = ? AND Au = ?))"),
        {r.year, r.month, plan.current_dal.su, plan.current_dal.au, plan.next_dal.su, plan.next_dal.au});
    while (q.next()) {
        const int su = q.value(0).toInt(), au = q.value(1).toInt(), output = q.value(2).toInt();
        // The query takes both credit accounts for any output; this keeps a row only when the
        // account belongs to the year of its output, the same test that add() makes.
        if (!plan.is_posted_wip(su, au, output)) continue;
        // Indexing creates the group if the first pass did not meet it; its costs are then 0, so
        // the run takes its posted amount back.
        groups[{output, q.value(3).toInt()}].posted_journal.add(q.value(4).toDouble() - q.value(5).toDouble());
    }
}

QString account_text(const WipPlan::Account& a) {
    return zero_pad(a.su, 3) + QLatin1Char('/') + zero_pad(a.au, 3);
}

// 15 characters wide, like the right-justified amounts, so that the debit and credit columns stay
// aligned.
const QString kNoAmount = QStringLiteral("         ...   ");

struct Poster {
    const WipPlan& plan;
    const WipRequest& request;
    QList<JournalRow> rows;
    QStringList lines;
    AmountSum debit, credit;

    // Rows are dated to the last day of the month: 2/2024 gives 29 February 2024. The origin
    // written here is the one is_wip_origin looks for in later runs.
    JournalRow row(const WipPlan::Account& a, int centre, int output, double md, double dal, double amount) const {
        const QDate last(request.year, request.month, days_in_month(request.month, request.year));
        return JournalRow{{QStringLiteral("Mesic_zuctovani"), request.month},
                          {QStringLiteral("Datum_Zuctovani"), last},
                          {QStringLiteral("Doklad"), request.document},
                          {QStringLiteral("Su"), a.su},
                          {QStringLiteral("Au"), a.au},
                          {QStringLiteral("St"), centre},
                          {QStringLiteral("Vykon"), output},
                          {QStringLiteral("Kcs_MD"), md},
                          {QStringLiteral("Kcs_Dal"), dal},
                          {QStringLiteral("Kcs"), amount},
                          {QStringLiteral("Text"), QStringLiteral("zúčtování nedokončené výroby")},
                          {QStringLiteral("Cfa"), 0},
                          {QStringLiteral("Nj1"), 0},
                          {QStringLiteral("Nj2"), 0},
                          {QStringLiteral("Puvod"), wip_origin},
                          {QStringLiteral("Datum_Zapisu"), request.written},
                          {QStringLiteral("Dod_odb"), 0}};
    }

    // The credit row must carry output and centre, since later runs find a group's posted amount
    // by them. The debit row has output 0, and a centre only if the plan asks for it. A negative
    // amount stays negative on its side, which takes back an earlier posting.
    void post(const WipPlan::Account& md, const WipPlan::Account& dal, int output, int centre, double amount) {
        const int debit_centre = plan.centres_on_debit ? centre : 0;
        rows << row(md, debit_centre, 0, amount, 0, amount) << row(dal, centre, output, 0, amount, amount);
        // Six characters either way, as wide as "02-015" in the credit line.
        const QString centre_text = plan.centres_on_debit ? zero_pad(centre, 2) + spaces(4) : spaces(6);
        lines << account_text(md) + QLatin1Char(' ') + centre_text +
                     format_grouped(amount).rightJustified(15) + kNoAmount;
        lines << account_text(dal) + QLatin1Char(' ') + zero_pad(centre, 2) + QLatin1Char('-') +
                     zero_pad(output, 3) + kNoAmount + format_grouped(amount).rightJustified(15);
        debit.add(amount);
        credit.add(amount);
    }
};

// The value printed is the group's cost total, not the amount posted by this run, and it stands
// against the debit account. Costs up to 0.001 and finished harvests of the current year print as
// zero but keep their line; outputs outside the block's range are left out.
QStringList state_lines(const WipPlan& plan, const QList<WipGroup>& groups) {
    QStringList lines;
    const auto block = [&](const QString& heading, bool current) {
        lines << heading << QString();
        AmountSum sum;
        for (const WipGroup& g : groups) {
            if (current ? !plan.in_current(g.output) : !plan.in_next(g.output)) continue;
            const bool finished = current && plan.harvested.contains(g.output);
            const double value = g.costs > 0.001 && !finished ? g.costs : 0;
            sum.add(value);
            lines << account_text(current ? plan.current_md : plan.next_md) + QLatin1Char(' ') +
                         zero_pad(g.centre, 2) + QLatin1Char('-') + zero_pad(g.output, 3) +
                         format_grouped(value).rightJustified(15);
        }
        lines << QStringLiteral("Součet: ") + format_grouped(sum.value());
    };
    block(QStringLiteral("1. Výkony běžného roku:"), true);
    lines << QString();
    block(QStringLiteral("2. Výkony příštího roku:"), false);
    return lines;
}

} // namespace

QString WipOutcome::warning() const {
    if (later_wip_month == 0) return {};
    // The first arg() fills both places of %1, the second fills %2: with month 3 posted and month
    // 6 found, the text asks to repeat months 4 to 6.
    return QStringLiteral("POZOR    POZOR    POZOR    POZOR    POZOR    POZOR    POZOR \r\n\r\n"
                          "Nedokončená výroba již byla v tomto roce zúčtovaná v měsíci %1.\r\n"
                          "Pro období %2 až %1 nutno zúčtování nedokončené výroby opakovat.")
        .arg(later_wip_month)
        .arg(posted_month + 1);
}

WipOutcome post_work_in_progress(store::Database& db, const LedgerControlRecord& control, const WipPlan& plan,
                                 const WipRequest& request, const RunProgress& progress) {
    WipOutcome out;
    out.posted_month = request.month;
    // Refused before anything is read, so the outcome holds just the month, the status and the
    // message.
    if (control.is_month_closed(request.month)) {
        out.posting.status = PostingResult::Status::ClosedMonth;
        out.posting.message = wip_closed_month_text();
        return out;
    }
    Groups groups;
    // Overhead is taken from the requested month alone, while the journal below is summed over the
    // months up to it.
    for (const CostAccountingRow& r : overhead_rows(db))
        if (r.month == request.month && plan.admits(r.su, r.au))
            add(groups, plan, r.su, r.au, r.output, r.st, r.md - r.dal, false);
    for (const CostAccountingRow& r : last_year_cost_rows(db))
        add(groups, plan, r.su, r.au, r.output, r.st, r.md - r.dal, false);

    const qint64 total = db.scalar(QStringLiteral("SELECT COUNT(*) FROM Uctovano")).toLongLong();
    store::Query q = db.query(QStringLiteral("SELECT Rok_zuctovani, Mesic_zuctovani, Su, Au, Vykon, St, Kcs_MD, "
                                             "Kcs_Dal, Puvod FROM Uctovano ORDER BY Pocitadlo"));
    int highest_wip_month = 0;
    qint64 done = 0;
    while (q.next()) {
        // done counts the rows of every year because total does too. The write has not started
        // yet, so an interrupted run posts nothing.
        if (++done % 25 == 0 && !go_on(progress, done, total)) {
            out.interrupted = true;
            return out;
        }
        if (q.value(0).toInt() != request.year) continue;
        const int month = q.value(1).toInt();
        // Must stand before the filter below, which drops the later months this is looking for.
        if (is_wip_origin(q.value(8).toString())) highest_wip_month = std::max(highest_wip_month, month);
        const int su = q.value(2).toInt(), au = q.value(3).toInt(), output = q.value(4).toInt();
        if (month > request.month || !(plan.in_current(output) || plan.in_next(output)) || !plan.admits(su, au))
            continue;
        add(groups, plan, su, au, output, q.value(5).toInt(), q.value(6).toDouble() - q.value(7).toDouble(), true);
    }
    if (highest_wip_month > request.month) out.later_wip_month = highest_wip_month;

    PostingRequest posting;
    posting.origin = wip_origin;
    posting.year = request.year;
    posting.month = request.month;
    posting.batch = BatchRule::highest_plus_one();
    posting.closed_month_text = [](int) { return wip_closed_month_text(); };
    posting.written = DateValue::fromDateTime(request.written);
    // Initialised by position, so the values must follow the order of the fields in Poster.
    Poster poster{plan, request, {}, {}, {}, {}};
    posting.before_append = [&](store::Database& ledger_db, QList<JournalRow>& rows) {
        reread_posted(ledger_db, plan, request, groups);
        poster.rows.clear();
        poster.lines.clear();
        poster.debit = poster.credit = AmountSum{};
        out.groups.clear();
        // The map is sorted by output and then centre, which sets the order of the journal rows
        // and of both printed lists.
        for (const auto& [key, g] : groups) {
            const WipGroup group{key.first, key.second, g.costs.value(),
                                 sum_amounts({g.posted_elsewhere.value(), g.posted_journal.value()})};
            out.groups << group;
            const bool finished = plan.harvested.contains(group.output);
            // posted is negative after an earlier credit: costs 1000 and posted -600 give 400, and
            // a repeated run gets 1000 - 1000 = 0 and skips the group. With costs of 0 or a
            // finished harvest the amount is -600, which brings the balance back to 0.
            const double amount =
                round_to(2, false, group.costs <= 0 || finished ? group.posted : group.costs + group.posted);
            if (std::fabs(amount) <= 0.001) continue;
            if (plan.in_current(group.output))
                poster.post(plan.current_md, plan.current_dal, group.output, group.centre, amount);
            if (plan.in_next(group.output))
                poster.post(plan.next_md, plan.next_dal, group.output, group.centre, amount);
        }
        rows = poster.rows;
    };
    out.posting = post_to_journal(db, {}, posting);
    // The lines, totals and protocol then stay empty, though groups may already have been filled
    // by the callback.
    if (!out.posting.posted()) return out;

    out.posted_lines = poster.lines;
    out.debit_total = poster.debit.value();
    out.credit_total = poster.credit.value();
    out.state_lines = state_lines(plan, out.groups);
    out.protocol = out.posted_lines;
    // The rule and the total line keep the 44 characters of the posting lines: 14 for the label
    // and 15 for each amount.
    if (out.posted_lines.isEmpty())
        out.protocol << wip_nothing_posted_text();
    else
        out.protocol << repeat_char(QLatin1Char('-'), 44)
                     << QStringLiteral("   Celkem:    ") +
                            format_grouped(out.debit_total).rightJustified(15) +
                            format_grouped(out.credit_total).rightJustified(15);
    const QDate last(request.year, request.month, days_in_month(request.month, request.year));
    out.protocol << QString() << QString() << QString()
                 << QStringLiteral("Stav nedokončené výroby k ") + last.toString(QStringLiteral("dd.MM.yyyy"))
                 << repeat_char(QLatin1Char('-'), 36);
    out.protocol << out.state_lines << repeat_char(QLatin1Char('-'), 29);
    return out;
}

} // namespace morvel::ledger
