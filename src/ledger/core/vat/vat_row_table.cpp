/*
 * Stores which accounts feed certain rows of the VAT return, checks what the user enters for them
 * and tests an account against a stored pattern. The analytic part is kept as text because it may
 * hold "*"; it is trimmed on writing and again on matching, so blanks around it do not count.
 */
#include "ledger/core/vat/vat_row_table.h"

#include "platform/store/database.h"

namespace morvel::ledger {

store::TableDef vat_row_table_def() {
    return store::TableBuilder(vat_row_table_name)
        .autoInc("Pocitadlo")
        .smallInt("radek")
        .smallInt("SU")
        .text("AU", 3)
        .primaryIndex("Index1", {"Pocitadlo"})
        .index("By_radek", {"radek", "SU", "AU", "Pocitadlo"});
}

bool ensure_vat_row_table(store::Database& db) {
    if (db.tableExists(vat_row_table_name)) return false;
    db.createTable(vat_row_table_def());
    return true;
}

QList<VatRowAccount> read_vat_row_accounts(store::Database& db) {
    QList<VatRowAccount> rows;
    // The file name is quoted because a bare SQL name cannot hold a hyphen or a point. The order
    // repeats the columns of By_radek, and the values are read by position.
    store::Query q = db.query(QStringLiteral("select Pocitadlo, radek, SU, AU from \"rid-dph.db\" "
                                             "order by radek, SU, AU, Pocitadlo"));
    while (q.next())
        rows << VatRowAccount{q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toString()};
    return rows;
}

// The id in the argument is ignored, since Pocitadlo is assigned by the table.
qint64 add_vat_row_account(store::Database& db, const VatRowAccount& a) {
    return db.insert(vat_row_table_name, {{QStringLiteral("radek"), a.row},
                                          {QStringLiteral("SU"), a.su},
                                          {QStringLiteral("AU"), a.au.trimmed()}});
}

void update_vat_row_account(store::Database& db, const VatRowAccount& a) {
    db.exec(QStringLiteral("update \"rid-dph.db\" set radek = ?, SU = ?, AU = ? where Pocitadlo = ?"),
            {a.row, a.su, a.au.trimmed(), a.id});
}

void delete_vat_row_account(store::Database& db, qint64 id) {
    db.exec(QStringLiteral("delete from \"rid-dph.db\" where Pocitadlo = ?"), {id});
}

// Each field adds at most one fault, so row "25" with an empty SU gives two messages. Emptiness is
// tested first because an empty text also fails to parse.
QStringList vat_row_entry_faults(const QString& row_text, const QString& su_text, const QString&) {
    static const QList<int> accepted_rows{20, 21, 22, 23, 24, 30, 31, 50, 51};
    QStringList faults;
    bool ok = false;
    const int row = row_text.trimmed().toInt(&ok);
    if (row_text.trimmed().isEmpty())
        faults << QStringLiteral("Zadejte Číslo řádku");
    else if (!ok || !accepted_rows.contains(row))
        faults << QStringLiteral("Řádek není 20-24, 30-31 nebo 50-51");
    const int su = su_text.trimmed().toInt(&ok);
    if (su_text.trimmed().isEmpty())
        faults << QStringLiteral("Zadejte SU");
    else if (!ok || su < 1 || su > 999)
        faults << QStringLiteral("SU musí být v rozmezí 1-999");
    return faults;
}

bool vat_account_matches(int pattern_su, const QString& pattern_au, int su, int au) {
    if (pattern_su == 0 || pattern_su != su) return false;
    const QString trimmed = pattern_au.trimmed();
    // "2*" becomes "02*", which takes 25 ("025") but not 225.
    const QString pattern = trimmed.isEmpty() ? QStringLiteral("***") : trimmed.rightJustified(3, QLatin1Char('0'));
    const QString own = QString::number(au).rightJustified(3, QLatin1Char('0'));
    // Padding never shortens, so analytic account 1000 has four characters and fails even against
    // "***". Equal lengths also keep the loop inside both strings.
    if (pattern.size() != own.size()) return false;
    for (int i = 0; i < pattern.size(); ++i)
        if (pattern[i] != QLatin1Char('*') && pattern[i] != own[i]) return false;
    return true;
}

} // namespace morvel::ledger
