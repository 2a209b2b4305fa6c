/*
 * Computes a trial balance by loading the accounts of the chart and then adding the journal into
 * them in two passes, one for the opening balance and one for the turnovers of the months. The
 * chart decides which rows exist: add_journal creates none and reports an account it cannot find.
 * The closing balance, rounding to thousands and hiding follow for each account, in that order.
 */
#include "ledger/core/outputs/template_trial_balance.h"

#include "ledger/core/books/debit_credit.h"
#include "ledger/core/tables/journal_table.h"
#include "platform/store/database.h"
#include "shared/core/amounts.h"

#include <cmath>
#include <map>

namespace morvel::ledger {

namespace {

struct Sums {
    AmountSum pocatek, md, dal;
};

using Key = std::pair<int, int>;

// Each account's sums of the journal rows the condition takes, added into its chart row; an
// account without one is listed among the errors.
void add_journal(store::Database& db, const QString& where, const QVariantList& params, bool opening, bool analytic,
                 std::map<Key, Sums>& rows, QStringList& errors) {
    store::Query q = db.query(QStringLiteral("SELECT Su, Au, SUM(Kcs_MD), SUM(Kcs_Dal) FROM Uctovano WHERE ") + where +
                                  QStringLiteral(" GROUP BY Su, Au ORDER BY Su, Au"),
                              params);
    while (q.next()) {
        const int su = int(q.int64(0)), au = int(q.int64(1));
        // In the synthetic view the analytic accounts share the key with au 0, so several query
        // rows add into one entry.
        const auto found = rows.find({su, analytic ? au : 0});
        if (found == rows.end()) {
            // The list is shared by both passes, so the heading is written just once, before the
            // first missing account.
            if (errors.isEmpty())
                errors << QStringLiteral("Účty, které chybí v účtovém rozvrhu:") << QString() << QStringLiteral(" SU    AU")
                       << QStringLiteral("=========");
            errors << QStringLiteral("%1   %2").arg(su).arg(au);
            continue;
        }
        const double md = q.value(2).toDouble(), dal = q.value(3).toDouble();
        if (opening) {
            found->second.pocatek.add(md).add(-dal);
        } else {
            found->second.md.add(md);
            found->second.dal.add(dal);
        }
    }
}

bool hidden(HideZero hide, const TemplateTrialBalanceRow& r) {
    const auto zero = [](double x) { return std::fabs(x) < 0.001; };
    switch (hide) {
    case HideZero::Turnovers: return zero(r.obrat_md) && zero(r.obrat_dal);
    case HideZero::StatesAndTurnovers: return zero(r.obrat_md) && zero(r.obrat_dal) && zero(r.pocatek) && zero(r.zustatek);
    case HideZero::Opening: return zero(r.pocatek);
    case HideZero::Closing: return zero(r.zustatek);
    case HideZero::Never: return false;
    }
    return false;
}

} // namespace

// Adding 0.0 turns a negative zero into a plain one: -400 rounds to -0 and would otherwise keep
// its minus sign.
double in_thousands(double value) {
    // Rounded to the haller first, so that binary noise never tips an exact half.
    return std::round(round_to(2, false, value) / 1000.0) + 0.0;
}

TemplateTrialBalance compute_template_trial_balance(store::Database& db, const TemplateTrialBalanceOptions& o) {
    TemplateTrialBalance result;
    std::map<Key, Sums> sums;
    std::map<Key, QString> names;
    store::Query chart = db.query(o.analytic ? QStringLiteral("SELECT Su, Au, Nazev FROM Osnova ORDER BY Su, Au")
                                             : QStringLiteral("SELECT Su, 0 AS Au, Nazev FROM Osnova GROUP BY Su ORDER BY Su"));
    while (chart.next()) {
        const int su = int(chart.int64(0));
        // The journal conditions below use the same range, so an account skipped here is not
        // reported as missing.
        if (su < o.su_from || su > o.su_to) continue;
        const Key key{su, int(chart.int64(1))};
        // Creates the entry with zero sums, which lets add_journal find it and gives an account
        // without postings a row of zeros.
        sums[key];
        if (o.analytic) names[key] = chart.value(2).toString();
    }
    if (o.analytic == false) {
        // The synthetic row is named by the chart row of the synthetic account itself.
        store::Query q = db.query(QStringLiteral("SELECT Su, Nazev FROM Osnova WHERE Au = 0"));
        while (q.next()) names[{int(q.int64(0)), 0}] = q.value(1).toString();
    }
    if (db.tableExists(journal_table_name)) {
        // With month_from 3 the opening balance takes months 0 to 2 of the year and all earlier
        // years.
        add_journal(db,
                    QStringLiteral("((Rok_zuctovani = ? AND Mesic_zuctovani < ?) OR Rok_zuctovani < ?) AND Su >= ? AND Su <= ?"),
                    {o.year, o.month_from, o.year, o.su_from, o.su_to}, true, o.analytic, sums, result.errors);
        add_journal(db,
                    QStringLiteral("Mesic_zuctovani >= ? AND Mesic_zuctovani <= ? AND Rok_zuctovani = ? AND Su >= ? AND Su <= ?"),
                    {o.month_from, o.month_to, o.year, o.su_from, o.su_to}, false, o.analytic, sums, result.errors);
    }
    for (const auto& [key, s] : sums) {
        TemplateTrialBalanceRow r;
        r.su = key.first;
        r.au = key.second;
        r.pocatek = s.pocatek.value();
        r.obrat_md = s.md.value();
        r.obrat_dal = s.dal.value();
        // Taken from the unrounded amounts, so in thousands the columns need not add up: 1400
        // opening and 1400 debit print as 1 and 1, with 3 as the closing balance.
        r.zustatek = AmountSum().add(r.pocatek).add(r.obrat_md).add(-r.obrat_dal).value();
        r.nazev = names[key];
        if (o.thousands) {
            r.pocatek = in_thousands(r.pocatek);
            r.obrat_md = in_thousands(r.obrat_md);
            r.obrat_dal = in_thousands(r.obrat_dal);
            r.zustatek = in_thousands(r.zustatek);
        }
        // Tests the amounts after rounding: with thousands on, 400 has become 0 and counts as
        // zero.
        if (!hidden(o.hide, r)) result.rows << r;
    }
    return result;
}

} // namespace morvel::ledger
