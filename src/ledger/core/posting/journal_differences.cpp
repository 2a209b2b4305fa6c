#include "ledger/core/posting/journal_differences.h"

#include "ledger/core/posting/journal_append.h"
#include "ledger/core/tables/journal_table.h"
#include "platform/store/database.h"

#include <cmath>

namespace morvel::ledger {

namespace {

const QString debit_column = QStringLiteral("Kcs_MD");
const QString credit_column = QStringLiteral("Kcs_Dal");

// Amounts are kept to the haller; sums of doubles are brought back to it before they are judged.
double to_haller(double x) { return std::round(x * 100.0) / 100.0; }

struct Sums {
    JournalRow key;  // the key columns with their values
    double debit = 0, credit = 0;
};

QString key_text(const JournalRow& row, const QStringList& columns) {
    QStringList parts;
    for (const QString& c : columns) parts << row.value(c).toString();
    return parts.join(QChar(0x1f));
}

} // namespace

QList<JournalRow> net_against_earlier(store::Database& ledger_db, const QList<JournalRow>& rows,
                                      const DifferenceRule& rule) {
    require_journal_columns(ledger_db.tableDef(journal_table_name), rule.key_columns);
    QStringList order;
    QHash<QString, Sums> sums;
    const auto add = [&](const JournalRow& key, double debit, double credit) {
        const QString k = key_text(key, rule.key_columns);
        if (!sums.contains(k)) {
            order << k;
            Sums s;
            for (const QString& c : rule.key_columns) s.key[c] = key.value(c);
            sums.insert(k, s);
        }
        Sums& s = sums[k];
        s.debit += debit;
        s.credit += credit;
    };
    for (const JournalRow& row : rows)
        add(row, row.value(debit_column).toDouble(), row.value(credit_column).toDouble());

    const QString columns = rule.key_columns.join(QStringLiteral(", "));
    store::Query earlier = ledger_db.query(
        QStringLiteral("SELECT %1, SUM(%2), SUM(%3) FROM %4 WHERE Rok_zuctovani = ? AND Mesic_zuctovani = ? "
                       "AND INSTR(UPPER(Puvod), ?) > 0 GROUP BY %1 ORDER BY MIN(Pocitadlo)")
            .arg(columns, debit_column, credit_column, journal_table_name),
        {rule.year, rule.month, rule.origin_mark.toUpper()});
    const int n = static_cast<int>(rule.key_columns.size());
    while (earlier.next()) {
        JournalRow key;
        for (int i = 0; i < n; ++i) key[rule.key_columns[i]] = earlier.value(i);
        add(key, -earlier.value(n).toDouble(), -earlier.value(n + 1).toDouble());
    }

    QList<JournalRow> out;
    for (const QString& k : order) {
        const Sums& s = sums.value(k);
        for (const bool debit_side : {true, false}) {
            const double amount = to_haller(debit_side ? s.debit : s.credit);
            if (amount == 0) continue;
            JournalRow row = rule.common;
            for (auto it = s.key.constBegin(); it != s.key.constEnd(); ++it) row[it.key()] = it.value();
            row[QStringLiteral("Mesic_zuctovani")] = rule.month;
            row[debit_column] = debit_side ? amount : 0.0;
            row[credit_column] = debit_side ? 0.0 : amount;
            row[QStringLiteral("Kcs")] = amount;
            out << row;
        }
    }
    return out;
}

std::function<void(store::Database&, QList<JournalRow>&)> only_differences(const DifferenceRule& rule) {
    return [rule](store::Database& db, QList<JournalRow>& rows) { rows = net_against_earlier(db, rows, rule); };
}

} // namespace morvel::ledger
