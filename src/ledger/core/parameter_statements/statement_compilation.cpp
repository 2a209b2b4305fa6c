/*
 * Turns journals into the values of the statements. Each pass over a year first reads the balance
 * list that conditional items consult, then the sums per account, and adds every account into each
 * row whose items admit it. A business can have a second pass over the previous year's journal,
 * which fills other columns of the same values. Finishing and rounding come once, after the
 * passes, and a stop asked for through the progress callback ends the work with no result.
 */
#include "ledger/core/parameter_statements/statement_compilation.h"

#include "ledger/core/parameter_statements/statement_sums.h"
#include "platform/grouped_number.h"
#include "platform/path_resolver.h"
#include "platform/store/database.h"
#include "shared/core/decimal_rounding.h"

#include <QFileInfo>
#include <QHash>
#include <map>
#include <memory>

namespace morvel::ledger {

namespace {

// Debit less credit, so a debit balance is positive and a credit balance negative, which the
// conditions below rely on. Without COALESCE a null on one side would make the whole difference
// null and SUM would skip the row.
const QString row_amount = QStringLiteral("(COALESCE(Kcs_MD, 0) - COALESCE(Kcs_Dal, 0))");

// The opening state and the state at the month's end of every account, as the conditional items
// read them: to the haller, synthetic accounts as the sum of their analytic accounts.
struct BalanceList {
    struct States {
        double opening = 0, closing = 0;
    };
    QHash<QString, States> accounts;
    // Keyed by the first three characters of the account key.
    QHash<QString, States> synthetic;

    QStringList lines() const {
        QStringList keys = accounts.keys();
        // QHash gives its keys in no fixed order; the sort puts the lines in account order.
        keys.sort();
        QStringList out;
        for (const QString& key : keys) {
            const States s = accounts.value(key);
            out << key + grouped_number(fixed_decimal_text(s.opening, 2)).rightJustified(15, u' ') +
                       grouped_number(fixed_decimal_text(s.closing, 2)).rightJustified(15, u' ');
        }
        return out;
    }

    // Takes the full account key in both cases and cuts it itself for the synthetic state. An
    // account missing from the list reads as zero, so neither a debit nor a credit condition holds
    // for it.
    double state(const QString& key, bool whole_synthetic, BalanceMoment moment) const {
        const States s = whole_synthetic ? synthetic.value(key.left(3)) : accounts.value(key);
        return moment == BalanceMoment::Opening ? s.opening : s.closing;
    }
};

// The sums one account adds into the rows it belongs to.
struct AccountSums {
    double opening = 0, closing = 0, main_activity = 0, economic_activity = 0;
};

// Opening takes all rows of earlier years and the month 0 rows; closing takes everything but the
// later months of the given year. With month 6, a row of that year in month 0 counts in both
// states, one in month 4 only in closing, one in month 9 in neither.
BalanceList read_balance_list(store::Database& db, int year, int month) {
    BalanceList list;
    store::Query q = db.query(QStringLiteral("SELECT Su, Au, SUM(CASE WHEN Rok_zuctovani < ?1 OR Mesic_zuctovani = 0 THEN %1 "
                                             "ELSE 0 END), SUM(CASE WHEN Rok_zuctovani >= ?1 AND Mesic_zuctovani > ?2 THEN "
                                             "0 ELSE %1 END) FROM Uctovano WHERE Rok_zuctovani <= ?1 GROUP BY Su, Au")
                                  .arg(row_amount),
                              {year, month});
    while (q.next()) {
        const QString key = account_key(q.value(0).toInt(), q.value(1).toInt());
        // Rounded per account before the synthetic sum is built. In binary 0.1 + 0.2 - 0.3 leaves
        // about 5.5e-17, which would pass as a debit balance; rounded to two places it is 0.
        const BalanceList::States s{round_decimal(q.value(2).toDouble(), 2), round_decimal(q.value(3).toDouble(), 2)};
        list.accounts.insert(key, s);
        BalanceList::States& whole = list.synthetic[key.left(3)];
        whole.opening += s.opening;
        whole.closing += s.closing;
    }
    return list;
}

// Rows up to the month's end of the compiled year; the state at the month's end counts the rows of
// `closing_year` only up to the month.
std::map<QString, AccountSums> read_account_sums(store::Database& db, int year, int closing_year, int month,
                                                 const QList<int>& main_centres) {
    std::map<QString, AccountSums> sums;
    // The two years differ only in the pass over the previous journal, where closing_year is year
    // - 1. There a row of closing_year in month 9, with the statements made for month 6, enters
    // the opening sum but not the closing one. When both years are equal, WHERE has already cut
    // the later months.
    store::Query q = db.query(
        QStringLiteral("SELECT Su, Au, St, SUM(CASE WHEN Rok_zuctovani < ?1 OR Mesic_zuctovani = 0 THEN %1 ELSE 0 END), "
                       "SUM(CASE WHEN Rok_zuctovani >= ?3 AND Mesic_zuctovani > ?2 THEN 0 ELSE %1 END) FROM Uctovano "
                       "WHERE Rok_zuctovani < ?1 OR (Rok_zuctovani = ?1 AND Mesic_zuctovani <= ?2) GROUP BY Su, Au, St")
            .arg(row_amount),
        {year, month, closing_year});
    // Grouping by St as well returns an account once per centre, so the sums are added up under
    // its key and not assigned.
    while (q.next()) {
        AccountSums& s = sums[account_key(q.value(0).toInt(), q.value(1).toInt())];
        // Each centre's closing sum goes to exactly one of the two activities, which together give
        // the closing total. With no main centres listed, all of it counts as economic activity.
        const double closing = q.value(4).toDouble();
        s.opening += q.value(3).toDouble();
        s.closing += closing;
        (main_centres.contains(q.value(2).toInt()) ? s.main_activity : s.economic_activity) += closing;
    }
    return sums;
}

// A zero balance meets neither the debit nor the credit condition. Items of the other kinds carry
// no condition and hold at either moment.
bool condition_holds(const RowMembership& m, const BalanceList& balances, const QString& key, BalanceMoment moment) {
    using Kind = ParameterItem::Kind;
    switch (m.condition) {
    case Kind::IfSyntheticDebit: return balances.state(key, true, moment) > 0;
    case Kind::IfSyntheticCredit: return balances.state(key, true, moment) < 0;
    case Kind::IfAnalyticDebit: return balances.state(key, false, moment) > 0;
    case Kind::IfAnalyticCredit: return balances.state(key, false, moment) < 0;
    default: return true;
    }
}

// An amount aimed at a row or column that has no cell is dropped without notice.
void add(StatementValues& v, QChar statement, int row, int column, double amount) {
    if (double* cell = v.cell(statement, row, column)) *cell += amount;
}

// One account's sums into one row it belongs to.
void add_into_row(StatementValues& v, StatementLayout layout, bool current_year, const ParameterLine& line,
                  const RowMembership& m, const BalanceList& balances, const QString& key, const AccountSums& s) {
    const bool closing_holds = condition_holds(m, balances, key, BalanceMoment::Closing);
    if (is_business_layout(layout)) {
        if (!closing_holds) return;
        // In the previous year's pass correction items go to column 3 together with the rest, so
        // that column holds a net amount: 1000 on an asset account and -300 on its correction
        // account give 700. The current year keeps them apart in columns 1 and 2.
        if (line.statement == u'R') add(v, u'R', line.row, !current_year ? 3 : m.correction ? 2 : 1, s.closing);
        if (line.statement == u'V') add(v, u'V', line.row, current_year ? 1 : 2, s.closing);
        return;
    }
    if (line.statement == u'R') {
        // Opening and closing are judged separately. An account at 500 that ends at -200 puts 500
        // into column 1 of a row admitting it on debit and -200 into column 2 of a row admitting
        // it on credit.
        if (condition_holds(m, balances, key, BalanceMoment::Opening)) add(v, u'R', line.row, 1, s.opening);
        if (closing_holds) add(v, u'R', line.row, 2, s.closing);
    } else if (closing_holds && line.statement == u'V') {
        add(v, u'V', line.row, 1, s.main_activity);
        add(v, u'V', line.row, 2, s.economic_activity);
    } else if (closing_holds && line.statement == u'P') {
        // The closing condition decides for both columns here, the opening sum included.
        add(v, u'P', line.row, 1, s.opening);
        add(v, u'P', line.row, 2, s.closing);
    }
}

// Both passes over one year's journal; false when stopped.
bool distribute_year(StatementValues& v, store::Database& db, const std::vector<ParameterLine>& lines,
                     const StatementCompilation& request, bool current_year, const CompilationStatus& status,
                     const RunProgress& progress, QStringList* account_states) {
    const auto tell = [&](const char* text) {
        if (status) status(QString::fromUtf8(text));
    };
    // The conditions of a pass are judged on the balances of its own year, never on those of the
    // other year.
    const int balance_year = current_year ? request.year : request.year - 1;
    tell(current_year ? "Načítám zůstatky účtů běžného roku." : "Načítám zůstatky účtů minulého roku.");
    const BalanceList balances = read_balance_list(db, balance_year, request.month);
    if (account_states) *account_states = balances.lines();
    // Neither of the two reads can be interrupted midway, so the stop is asked about between them.
    if (!go_on(progress, 0, 1)) return false;
    tell(current_year ? "Načítám data běžného roku." : "Načítám data minulého roku.");
    const auto sums = read_account_sums(db, request.year, balance_year, request.month, request.main_activity_centres);
    qint64 done = 0;
    for (const auto& [key, account] : sums) {
        if (!go_on(progress, done++, qint64(sums.size()))) return false;
        // The search does not end at the first match: one account may feed several rows.
        for (const ParameterLine& line : lines) {
            const RowMembership m = row_membership(line.items, key);
            if (m.belongs) add_into_row(v, request.layout, current_year, line, m, balances, key, account);
        }
    }
    return go_on(progress, done, qint64(sums.size()));
}

} // namespace

std::optional<CompiledStatements> compile_parameter_statements(store::Database& journal,
                                                               const std::vector<ParameterLine>& lines,
                                                               const StatementCompilation& request,
                                                               const CompilationStatus& status,
                                                               const RunProgress& progress) {
    CompiledStatements compiled;
    StatementValues& values = compiled.values;
    // The values may be partly filled when a pass is stopped; they are discarded, so the caller
    // never gets statements with only some accounts in them.
    if (!distribute_year(values, journal, lines, request, true, status, progress, &compiled.account_states))
        return std::nullopt;
    if (is_business_layout(request.layout) && !request.previous_ledger_folder.isEmpty()) {
        const QString previous = find_entry(request.previous_ledger_folder, QStringLiteral("Uctovano.db"));
        if (!previous.isEmpty()) {
            // The database is opened by folder, the one in which the journal file was found, and
            // closes at the end of this block.
            store::Database previous_db(QFileInfo(previous).absolutePath());
            if (!distribute_year(values, previous_db, lines, request, false, status, progress, nullptr))
                return std::nullopt;
        }
    }
    if (status) status(QStringLiteral("Čekejte - sestavuji výkaz."));
    // Must wait until both passes are done, because the previous year's column lies in the same
    // values as the current one.
    finish_statement_values(values, request.layout);
    round_statement_values(values, request.layout, request.rounding);
    return compiled;
}

} // namespace morvel::ledger
