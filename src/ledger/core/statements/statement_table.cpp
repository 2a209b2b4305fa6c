#include "ledger/core/statements/statement_table.h"

#include "platform/store/database.h"
#include "platform/store/query.h"
#include "platform/store/record.h"

#include <algorithm>

namespace morvel::ledger {

store::TableDef statement_table_def() {
    return store::TableBuilder(statement_table_name)
        .autoInc(QStringLiteral("Pocitadlo"))
        .text(QStringLiteral("Sekce"), 1)
        .text(QStringLiteral("Oznaceni"), 15)
        .text(QStringLiteral("Nazev"), 100)
        .integer(QStringLiteral("Radek"))
        .text(QStringLiteral("Ucty"), 100)
        .text(QStringLiteral("UctyK"), 100)
        .number(QStringLiteral("Kor"))
        .number(QStringLiteral("Kor_min"))
        .text(QStringLiteral("Typ"), 1)
        .logical(QStringLiteral("ZKRACENY"))
        .uniqueIndex(QStringLiteral("BySekceRadek"), {QStringLiteral("Sekce"), QStringLiteral("Radek")});
}

namespace {

StatementRow statement_row_of(const store::Record& r) {
    StatementRow row;
    row.key = r.integer(QStringLiteral("Pocitadlo"));
    row.section = r.text(QStringLiteral("Sekce")).trimmed().toUpper();
    row.label = r.text(QStringLiteral("Oznaceni"));
    row.name = r.text(QStringLiteral("Nazev"));
    row.line = r.integer(QStringLiteral("Radek"));
    row.accounts = r.text(QStringLiteral("Ucty"));
    row.corrections = r.text(QStringLiteral("UctyK"));
    row.kor = r.number(QStringLiteral("Kor"));
    row.kor_min = r.number(QStringLiteral("Kor_min"));
    row.type = r.text(QStringLiteral("Typ")).trimmed().toUpper();
    row.shortened = r.logical(QStringLiteral("ZKRACENY"));
    return row;
}

QList<StatementRow> statement_rows_of(store::Query q) {
    QList<StatementRow> rows;
    while (q.next())
        rows.append(statement_row_of(q.record()));
    return rows;
}

} // namespace

QList<StatementRow> read_statement_rows(store::Database& db, StatementKind kind, bool corrected_only) {
    QString sql = kind == StatementKind::BalanceSheet
                      ? QStringLiteral("SELECT * FROM VykazyH WHERE (Sekce = 'A' OR Sekce = 'P')")
                      : QStringLiteral("SELECT * FROM VykazyH WHERE Sekce = 'Z'");
    if (corrected_only) sql += QStringLiteral(" AND (COALESCE(Kor, 0) <> 0 OR COALESCE(Kor_min, 0) <> 0)");
    return statement_rows_of(db.query(sql + QStringLiteral(" ORDER BY Radek, Pocitadlo")));
}

QList<StatementRow> read_all_statement_rows(store::Database& db) {
    return statement_rows_of(db.query(QStringLiteral("SELECT * FROM VykazyH ORDER BY Pocitadlo")));
}

void save_statement_row(store::Database& db, const StatementRow& row) {
    db.exec(QStringLiteral("UPDATE VykazyH SET Ucty = ?, UctyK = ?, Kor = ?, Kor_min = ?, ZKRACENY = ? "
                           "WHERE Pocitadlo = ?"),
            {row.accounts, row.corrections, row.kor, row.kor_min, row.shortened, row.key});
}

int statement_level(const QString& label) {
    const QString t = label.trimmed();
    if (t.isEmpty()) return 0;
    if (t.size() < 3) return 1;
    return 1 + static_cast<int>(t.mid(1, t.size() - 2).count(QLatin1Char('.')));
}

QStringList repeated_account_items(const QList<StatementRow>& rows) {
    QStringList items;
    for (const StatementRow& row : rows)
        for (const QString& part : row.accounts.split(QLatin1Char(','))) {
            const QString item = part.trimmed();
            if (!item.isEmpty()) items.append(item);
        }
    std::sort(items.begin(), items.end());
    QStringList lines;
    for (int i = 1; i < items.size(); ++i)
        if (items[i] == items[i - 1])
            lines.append(QStringLiteral("Účet %1 se vyskytuje na více řádcích.").arg(items[i]));
    return lines;
}

} // namespace morvel::ledger
