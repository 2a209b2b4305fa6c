/*
 * Condenses a month's stock movements into journal sums by double entry. collect_posting_lines
 * reads the movements one by one, post_movement finds the rules of the material group and puts the
 * value on the asset account and, on the opposite side, on the counter account, and add_line
 * merges the amounts that share a key. posting_rows then turns the sums into journal rows. A
 * missing rule is noted rather than thrown, so the caller has to look at missing and stopped
 * before using the lines.
 */
#include "stock/core/posting/posting_lines.h"

#include "platform/store/database.h"
#include "stock/core/posting/posting_rules.h"
#include "stock/core/valuation/moving_average.h"

#include <cmath>

namespace morvel::stock {

namespace {

// One row of the movements table; a blank column arrives as 0, which the posting takes as "none".
struct Movement {
    qint64 document = 0;
    int code = 0, group = 0, store = 0, centre = 0, activity = 0, unit = 0;
    double quantity = 0, value = 0;
};

// The centre an account gets: the given one where the settings follow centres on its kind.
int posted_centre(const StockPostingInput& in, int account, int centre) {
    // Result accounts and the others have separate settings. Any setting but 1 gives centre 0, so
    // that all centres of the account fall into one line.
    const bool result = in.ledgerControl.is_result_account(account);
    const std::int16_t by_centre = result ? in.control.cost_accounts_by_centre : in.control.asset_accounts_by_centre;
    return by_centre == 1 ? centre : 0;
}

void add_line(PostingLines& out, const StockPostingInput& in, PostingKey key, const PostingSums& add) {
    // Leaving before the map is touched keeps an addition with no noticeable amount from creating
    // an empty line.
    if (!(std::fabs(add.debit) >= 0.001 || std::fabs(add.credit) >= 0.01 || std::fabs(add.nj1) > 0.001 ||
          std::fabs(add.nj2) > 0.001))
        return;
    // The calculation unit belongs to result accounts only. It is cleared before the lookup, so
    // movements of different units share one line on other accounts.
    if (!in.ledgerControl.is_result_account(key.account)) key.unit = 0;
    PostingSums& s = out.lines[key];
    // Running totals are kept as the posting list always kept them: hallers and thousandths.
    s.debit = written(s.debit + add.debit, 2);
    s.credit = written(s.credit + add.credit, 2);
    s.nj1 = written(s.nj1 + add.nj1, 3);
    s.nj2 = written(s.nj2 + add.nj2, 3);
}

// An issue stored with quantity -4 and value -100 credits the asset account with 100, debits the
// counter account with 100 and gives 4 natural units. A receipt of 4 for 100 debits the asset and
// credits the counter account.
void post_movement(PostingLines& out, const StockPostingInput& in, const Movement& m) {
    const bool issue = in.control.is_issue(m.code);
    const std::optional<PostingRule> asset = first_valid_rule(in.rules.value({m.group, asset_rule_type}), true);
    if (!asset) {
        // The work goes on to the counter account, so one movement can report both of its missing
        // rules.
        out.missing << QStringLiteral("msk %1: nenalezen majetkový účet.").arg(m.group);
    } else {
        PostingKey key{m.document, asset->account, asset->analytic, posted_centre(in, asset->account, m.store), 0,
                       m.unit};
        add_line(out, in, key, issue ? PostingSums{0, -m.value, 0, 0} : PostingSums{m.value, 0, 0, 0});
    }
    const std::optional<PostingRule> counter = first_valid_rule(in.rules.value({m.group, m.code}), false);
    if (!counter) {
        out.missing << QStringLiteral("msk %1 - pohyb %2: nenalezen zúčtovací kód.").arg(m.group).arg(m.code);
        // The asset side may already be in the sums here, which is why lines balance only when
        // missing is empty.
        return;
    }
    // A counter account that is a result account takes the movement's own centre; any other takes
    // the store, as the asset account does.
    const bool result = in.ledgerControl.is_result_account(counter->account);
    PostingKey key{m.document, counter->account, counter->analytic,
                   posted_centre(in, counter->account, result ? m.centre : m.store), m.activity, m.unit};
    const double quantity = issue ? -m.quantity : m.quantity;
    // The rule sends the quantity to Nj1 or Nj2, or to neither when it names no unit.
    const PostingSums units{0, 0, counter->naturalUnit == 1 ? quantity : 0, counter->naturalUnit == 2 ? quantity : 0};
    add_line(out, in, key,
             issue ? PostingSums{-m.value, 0, units.nj1, units.nj2} : PostingSums{0, m.value, units.nj1, units.nj2});
}

} // namespace

QString stock_posting_text(int month, int year) { return QStringLiteral("zásoby %1/%2").arg(month).arg(year); }

PostingLines collect_posting_lines(store::Database& db, const QString& movements_table, const StockPostingInput& in,
                                   const ledger::RunProgress& progress) {
    PostingLines out;
    // A setting of 1 to 4 selects that indication column as the calculation unit. Otherwise a
    // constant 0 takes its place, so the later columns keep their positions and the unit reads as
    // none.
    const QString indication =
        in.control.posted_indication >= 1 && in.control.posted_indication <= 4
            ? QStringLiteral("ind_%1").arg(in.control.posted_indication)
            : QStringLiteral("0");
    const qint64 total =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ucetni_obdobi = ?").arg(movements_table), {in.month})
            .toLongLong();
    store::Query q = db.query(QStringLiteral("SELECT doklad, pohyb, mat_sk, sklad, Stredisko, Vykon, %1, mnozstvi, "
                                             "celkem_Kc FROM %2 WHERE ucetni_obdobi = ? "
                                             "ORDER BY mat_sk, pohyb, Pocitadlo")
                                  .arg(indication, movements_table),
                              {in.month});
    while (q.next()) {
        // Asked before each movement with the number already done. A refusal returns partial sums,
        // marked by stopped.
        if (!ledger::go_on(progress, out.movements, total)) {
            out.stopped = true;
            return out;
        }
        Movement m;
        // A common document makes the document part of the key equal for all movements, so they
        // merge across their own documents.
        m.document = in.commonDocument ? *in.commonDocument : q.value(0).toLongLong();
        m.code = q.value(1).toInt();
        m.group = q.value(2).toInt();
        m.store = q.value(3).toInt();
        m.centre = q.value(4).toInt();
        m.activity = q.value(5).toInt();
        m.unit = q.value(6).toInt();
        m.quantity = q.value(7).toDouble();
        m.value = q.value(8).toDouble();
        post_movement(out, in, m);
        ++out.movements;
    }
    // Reports the final count, also for an empty month; the answer no longer matters.
    ledger::go_on(progress, out.movements, total);
    return out;
}

QList<ledger::JournalRow> posting_rows(const PostingLines& lines) {
    QList<ledger::JournalRow> rows;
    for (auto it = lines.lines.cbegin(); it != lines.lines.cend(); ++it) {
        const PostingKey& k = it.key();
        const PostingSums& s = it.value();
        // Rows come out in key order, document first, as the map is sorted. Activity and unit 0
        // are written as null, whereas analytic and centre keep their 0.
        rows << ledger::JournalRow{
            {QStringLiteral("Doklad"), k.document},
            {QStringLiteral("Su"), k.account},
            {QStringLiteral("Au"), k.analytic},
            {QStringLiteral("St"), k.centre},
            {QStringLiteral("Vykon"), k.activity ? QVariant(k.activity) : QVariant()},
            {QStringLiteral("Kalk_jed"), k.unit ? QVariant(k.unit) : QVariant()},
            {QStringLiteral("Kcs_MD"), s.debit},
            {QStringLiteral("Kcs_Dal"), s.credit},
            {QStringLiteral("Nj1"), s.nj1},
            {QStringLiteral("Nj2"), s.nj2},
        };
    }
    return rows;
}

} // namespace morvel::stock
