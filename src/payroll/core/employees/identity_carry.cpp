#include "payroll/core/employees/identity_carry.h"

#include "platform/store/database.h"
#include "shared/core/action_error.h"

#include <vector>

namespace morvel::payroll {

namespace {

// The store attaches ten table files to a connection; a transaction keeps those it wrote.
constexpr int tables_per_transaction = 8;

enum class Names { None, Plain, WithTitle };

struct RowBefore {
    qint64 id;
    QVariant surname;
    QVariant first_name;
};

struct TableChange {
    QString table;
    Names names;
    QList<RowBefore> rows;  // as they were, filled while the table is written
};

QString month_table(const char* stem, int month) {
    return QStringLiteral("%1%2").arg(QLatin1String(stem)).arg(month, 2, 10, QLatin1Char('0'));
}

std::vector<std::pair<QString, Names>> candidate_tables() {
    std::vector<std::pair<QString, Names>> tables;
    for (int m = 1; m <= 12; ++m) tables.emplace_back(month_table("Hrube", m), Names::Plain);
    tables.emplace_back(QStringLiteral("Deti"), Names::None);
    tables.emplace_back(QStringLiteral("Fixni"), Names::None);
    for (int m = 1; m <= 12; ++m) tables.emplace_back(month_table("Listin", m), Names::WithTitle);
    for (int m = 1; m <= 12; ++m) tables.emplace_back(month_table("Blok", m), Names::None);
    tables.emplace_back(QStringLiteral("Rocni"), Names::None);
    return tables;
}

QString carried_first_name(const CardIdentity& to, Names names) {
    const QString title = to.title.trimmed();
    if (names == Names::WithTitle && !title.isEmpty()) return (to.first_name + QStringLiteral(", ") + title).left(20);
    return to.first_name.left(20);
}

void write_table(store::Database& payroll, TableChange& change, int from, const CardIdentity& to) {
    const bool names = change.names != Names::None;
    store::Query q = payroll.query(
        QStringLiteral("SELECT Pocitadlo%1 FROM %2 WHERE Cislo_pracovnika = ?")
            .arg(names ? QStringLiteral(", Prijmeni, Jmeno") : QString(), change.table),
        {from});
    while (q.next()) change.rows << RowBefore{q.value(0).toLongLong(), names ? q.value(1) : QVariant(), names ? q.value(2) : QVariant()};
    if (names)
        payroll.exec(QStringLiteral("UPDATE %1 SET Cislo_pracovnika = ?, Prijmeni = ?, Jmeno = ? WHERE Cislo_pracovnika = ?")
                         .arg(change.table),
                     {to.number, to.surname.left(30), carried_first_name(to, change.names), from});
    else
        payroll.exec(QStringLiteral("UPDATE %1 SET Cislo_pracovnika = ? WHERE Cislo_pracovnika = ?").arg(change.table),
                     {to.number, from});
}

void undo_table(store::Database& payroll, const TableChange& change, int from) {
    for (const RowBefore& row : change.rows) {
        if (change.names == Names::None)
            payroll.exec(QStringLiteral("UPDATE %1 SET Cislo_pracovnika = ? WHERE Pocitadlo = ?").arg(change.table),
                         {from, row.id});
        else
            payroll.exec(QStringLiteral("UPDATE %1 SET Cislo_pracovnika = ?, Prijmeni = ?, Jmeno = ? WHERE Pocitadlo = ?")
                             .arg(change.table),
                         {from, row.surname, row.first_name, row.id});
    }
}

} // namespace

QStringList identity_tables(store::Database& payroll) {
    QStringList names;
    for (const auto& [table, kind] : candidate_tables())
        if (payroll.tableExists(table)) names << table;
    return names;
}

void carry_identity(store::Database& payroll, const CardIdentity& from, const CardIdentity& to, const CardWrite& card) {
    std::vector<TableChange> changes;
    for (const auto& [table, names] : candidate_tables()) {
        if (!payroll.tableExists(table)) continue;
        if (payroll.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Cislo_pracovnika = ?").arg(table), {from.number})
                .toInt() > 0)
            changes.push_back(TableChange{table, names, {}});
    }
    // The card goes with the first group, so the first group alone is the whole change most times.
    std::vector<std::pair<size_t, size_t>> groups;
    for (size_t start = 0, size = tables_per_transaction - 1; start < changes.size() || groups.empty();
         start += size, size = tables_per_transaction)
        groups.emplace_back(start, std::min(changes.size(), start + size));

    // Every file of a transaction is attached before it begins: inside it, none can be let go.
    auto group_tables = [&](size_t group) {
        QStringList tables{QStringLiteral("Os_karty")};
        for (size_t i = groups[group].first; i < groups[group].second; ++i) tables << changes[i].table;
        return tables;
    };
    size_t written = 0;
    try {
        for (; written < groups.size(); ++written) {
            const auto [first, last] = groups[written];
            payroll.transaction(
                [&] {
                    for (size_t i = first; i < last; ++i) changes[i].rows.clear();
                    if (written == 0) card.write();
                    for (size_t i = first; i < last; ++i) write_table(payroll, changes[i], from.number, to);
                },
                group_tables(written));
        }
    } catch (const std::exception& error) {
        try {
            while (written-- > 0) {
                const auto [first, last] = groups[written];
                payroll.transaction(
                    [&] {
                        for (size_t i = first; i < last; ++i) undo_table(payroll, changes[i], from.number);
                        if (written == 0) card.undo();
                    },
                    group_tables(written));
            }
        } catch (const std::exception& undo_error) {
            throw ActionError(QStringLiteral("Změnu pracovníka číslo %1 se nepodařilo vrátit: %2\nPůvodní chyba: %3")
                                  .arg(from.number)
                                  .arg(QString::fromUtf8(undo_error.what()), QString::fromUtf8(error.what())));
        }
        throw;
    }
}

} // namespace morvel::payroll
