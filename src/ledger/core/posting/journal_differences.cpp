/*
 * Reduces a run's computed rows to what differs from the rows its origin has already posted in the
 * month. Computed rows are added per key and earlier ones subtracted, then each key gives up to
 * one debit and one credit row, or a row for its quantities alone. `only_differences` wraps this
 * as a step that replaces a posting's rows in place.
 */
#include "ledger/core/posting/journal_differences.h"

#include "ledger/core/posting/journal_append.h"
#include "ledger/core/tables/journal_table.h"
#include "platform/store/database.h"
#include "shared/core/amounts.h"

#include <cmath>

namespace morvel::ledger {

namespace {

const QString debit_column = QStringLiteral("Kcs_MD");
const QString credit_column = QStringLiteral("Kcs_Dal");

// Amounts are kept to the haller and quantities to the thousandth; sums are brought back to them
// before they are judged.
double to_haller(double x) { return std::round(x * 100.0) / 100.0; }
double to_thousandth(double x) { return std::round(x * 1000.0) / 1000.0; }

struct Sums {
    JournalRow key;  // the key columns with their values
    AmountSum debit, credit;
    QList<AmountSum> units;  // one per unit column
};

QString key_text(const JournalRow& row, const QStringList& columns) {
    // The separator keeps keys apart whose texts join alike, such as 1, 23 and 12, 3. Values are
    // compared as text, so a computed number matches the same number read from the journal.
    QStringList parts;
    for (const QString& c : columns) parts << row.value(c).toString();
    return parts.join(QChar(0x1f));
}

} // namespace

QList<JournalRow> net_against_earlier(store::Database& ledger_db, const QList<JournalRow>& rows,
                                      const DifferenceRule& rule) {
    // These names are placed in the query text below, so they are checked before it is built.
    require_journal_columns(ledger_db.tableDef(journal_table_name), rule.key_columns + rule.unit_columns);
    // The hash has no order of its own; this list keeps the keys as first met, computed rows
    // before those found only in the journal.
    QStringList order;
    QHash<QString, Sums> sums;
    const auto add = [&](const JournalRow& key, double debit, double credit, const QList<double>& units) {
        const QString k = key_text(key, rule.key_columns);
        if (!sums.contains(k)) {
            order << k;
            Sums s;
            for (const QString& c : rule.key_columns) s.key[c] = key.value(c);
            // One sum per unit column has to exist before the units are added by index below.
            s.units.fill(AmountSum{}, rule.unit_columns.size());
            sums.insert(k, s);
        }
        Sums& s = sums[k];
        s.debit.add(debit);
        s.credit.add(credit);
        for (int u = 0; u < units.size(); ++u) s.units[u].add(units[u]);
    };
    for (const JournalRow& row : rows) {
        QList<double> units;
        for (const QString& c : rule.unit_columns) units << row.value(c).toDouble();
        add(row, row.value(debit_column).toDouble(), row.value(credit_column).toDouble(), units);
    }

    const QString columns = rule.key_columns.join(QStringLiteral(", "));
    QString unit_sums;
    for (const QString& c : rule.unit_columns) unit_sums += QStringLiteral(", SUM(%1)").arg(c);
    // Rows of other sources are never this run's, whatever letters their origin shares with it.
    const QStringList origins = rule.origins.isEmpty() ? QStringList{rule.origin} : rule.origins;
    QVariantList params{rule.year, rule.month};
    for (const QString& o : origins) params << o;
    QStringList marks(origins.size(), QStringLiteral("?"));
    store::Query earlier = ledger_db.query(
        QStringLiteral("SELECT %1, SUM(%2), SUM(%3)%4 FROM %5 WHERE Rok_zuctovani = ? AND Mesic_zuctovani = ? "
                       "AND Puvod IN (%6) GROUP BY %1 ORDER BY MIN(Pocitadlo)")
            .arg(columns, debit_column, credit_column, unit_sums, journal_table_name, marks.join(QStringLiteral(", "))),
        params);
    // The result holds the key columns at 0 to n-1, debit at n, credit at n+1 and the units from
    // n+2 on. A change to the SELECT list must keep these positions.
    const int n = static_cast<int>(rule.key_columns.size());
    while (earlier.next()) {
        JournalRow key;
        for (int i = 0; i < n; ++i) key[rule.key_columns[i]] = earlier.value(i);
        QList<double> units;
        for (int u = 0; u < rule.unit_columns.size(); ++u) units << -earlier.value(n + 2 + u).toDouble();
        // Subtracts by adding negated sums. A key the run no longer computes starts here from
        // zero, so 1000 posted earlier on debit comes out as -1000 on debit.
        add(key, -earlier.value(n).toDouble(), -earlier.value(n + 1).toDouble(), units);
    }

    QList<JournalRow> out;
    for (const QString& k : order) {
        const Sums& s = sums.value(k);
        JournalRow units;
        for (int u = 0; u < rule.unit_columns.size(); ++u) {
            // Rounding first keeps a calculation remainder from passing as a quantity.
            const double quantity = to_thousandth(s.units[u].value());
            if (std::fabs(quantity) > 0.0001) units[rule.unit_columns[u]] = quantity;
        }
        const auto add_row = [&](double debit, double credit) {
            // Common columns go in first, so a key column of the same name overrides them.
            JournalRow row = rule.common;
            for (auto it = s.key.constBegin(); it != s.key.constEnd(); ++it) row[it.key()] = it.value();
            for (auto it = units.constBegin(); it != units.constEnd(); ++it) row[it.key()] = it.value();
            // Emptied after the first row, so a following credit row carries no quantities and the
            // test for a row of their own fails.
            units.clear();
            row[QStringLiteral("Mesic_zuctovani")] = rule.month;
            row[debit_column] = debit;
            row[credit_column] = credit;
            row[QStringLiteral("Kcs")] = debit != 0 ? debit : credit;
            out << row;
        };
        // Rounded before the comparison with 0: a remainder of 0.004 becomes 0 and gives no row.
        const double debit = to_haller(s.debit.value()), credit = to_haller(s.credit.value());
        if (debit != 0) add_row(debit, 0.0);
        if (credit != 0) add_row(0.0, credit);
        if (!units.isEmpty() && rule.units_alone) add_row(0.0, 0.0);
    }
    return out;
}

std::function<void(store::Database&, QList<JournalRow>&)> only_differences(const DifferenceRule& rule) {
    // The rule is captured by value, so the function may outlive the caller's rule.
    return [rule](store::Database& db, QList<JournalRow>& rows) { rows = net_against_earlier(db, rows, rule); };
}

} // namespace morvel::ledger
