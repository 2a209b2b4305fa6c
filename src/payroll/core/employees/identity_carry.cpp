#include "payroll/core/employees/identity_carry.h"

#include "platform/store/database.h"
#include "platform/store/folder_change.h"

#include <vector>

namespace morvel::payroll {

namespace {

const QString card_table = QStringLiteral("Os_karty");

enum class Names { None, Plain, WithTitle };

struct NamingTable {
    QString table;
    QString number;  // the column of the employee's number
    Names names = Names::None;
};

QString month_table(const char* stem, int month) {
    return QStringLiteral("%1%2").arg(QLatin1String(stem)).arg(month, 2, 10, QLatin1Char('0'));
}

std::vector<NamingTable> naming_tables() {
    const QString number = QStringLiteral("Cislo_pracovnika");
    std::vector<NamingTable> tables;
    for (int m = 1; m <= 12; ++m) tables.push_back({month_table("Hrube", m), number, Names::Plain});
    tables.push_back({QStringLiteral("Deti"), number});
    tables.push_back({QStringLiteral("Fixni"), number});
    for (int m = 1; m <= 12; ++m) tables.push_back({month_table("Listin", m), number, Names::WithTitle});
    for (int m = 1; m <= 12; ++m) tables.push_back({month_table("Blok", m), number});
    for (const char* table : {"Rocni", "Nahrady", "epodani", "Doch", "Dochazka"})
        tables.push_back({QString::fromLatin1(table), number});
    for (const char* table : {"karty", "pod_zam", "zam_atr"}) tables.push_back({QString::fromLatin1(table), QStringLiteral("cislo")});
    return tables;
}

QString carried_first_name(const CardIdentity& to, Names names) {
    const QString title = to.title.trimmed();
    if (names == Names::WithTitle && !title.isEmpty()) return (to.first_name + QStringLiteral(", ") + title).left(20);
    return to.first_name.left(20);
}

void write_table(store::Database& copies, const NamingTable& t, int from, const CardIdentity& to) {
    // The personnel values are one row per number and attribute: a left-over row of the new number
    // (an employee deleted long ago) gives way to the employee's own.
    if (t.table == QLatin1String("karty"))
        copies.exec(QStringLiteral("DELETE FROM karty WHERE cislo = ? AND id IN (SELECT id FROM karty WHERE cislo = ?)"),
                    {to.number, from});
    if (t.names == Names::None)
        copies.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(t.table, t.number), {to.number, from});
    else
        copies.exec(QStringLiteral("UPDATE %1 SET %2 = ?, Prijmeni = ?, Jmeno = ? WHERE %2 = ?").arg(t.table, t.number),
                    {to.number, to.surname.left(30), carried_first_name(to, t.names), from});
}

} // namespace

QStringList identity_tables(store::Database& payroll) {
    QStringList names;
    for (const NamingTable& t : naming_tables())
        if (payroll.tableExists(t.table)) names << t.table;
    return names;
}

void carry_identity(store::Database& payroll, const CardIdentity& from, const CardIdentity& to,
                    const std::function<void(store::Database&)>& write_card) {
    const bool renumbered = from.number != to.number;
    store::FolderChange change(payroll);
    change.stageTable(card_table);
    store::Database& copies = change.staged();
    copies.transaction([&] {
        write_card(copies);
        if (renumbered)
            copies.exec(QStringLiteral("UPDATE Os_karty SET Kdo_plati_dan = ? WHERE Kdo_plati_dan = ?"), {to.number, from.number});
    }, {card_table});
    for (const NamingTable& t : naming_tables()) {
        if ((!renumbered && t.names == Names::None) || !payroll.tableExists(t.table)) continue;
        if (!payroll.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE %2 = ?)").arg(t.table, t.number), {from.number})
                 .toBool())
            continue;
        change.stageTable(t.table);
        copies.transaction([&] { write_table(copies, t, from.number, to); }, {t.table});
    }
    change.commit();
}

} // namespace morvel::payroll
