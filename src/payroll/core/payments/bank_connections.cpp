#include "payroll/core/payments/bank_connections.h"

#include "platform/store/database.h"
#include "platform/store/query.h"
#include "shared/core/action_error.h"

namespace morvel::payroll {

namespace {

// Both tables keep the connection in the same five fields; the table name is one of ours.
void save_row_connection(store::Database& payroll, const QString& table, qint64 id, const BankDetails& c) {
    if (!bank_details_complete(c)) throw ActionError(bank_connection_refused);
    const QVariantList values{c.account.trimmed(),         c.bank_code.trimmed().toInt(), c.variable_symbol.trimmed(),
                              c.constant_symbol.trimmed().toInt(), c.specific_symbol.trimmed(), id};
    payroll.transaction([&] {
        if (payroll.exec(QStringLiteral("UPDATE %1 SET Ucet = ?, Kod_banky = ?, Variabilni = ?, Konstantni = ?,"
                                        " Specificky = ? WHERE Pocitadlo = ?")
                             .arg(table),
                         values) == 0)
            throw ActionError(QStringLiteral("Záznam byl pravděpodobně již smazán."));
    });
}

} // namespace

QList<FixedItem> all_fixed_items(store::Database& payroll, FixedItemOrder order) {
    const QString by = order == FixedItemOrder::ColumnEmployee ? QStringLiteral("Sloupec, Cislo_pracovnika")
                                                               : QStringLiteral("Cislo_pracovnika, Sloupec");
    QList<FixedItem> items;
    store::Query q = payroll.query(QStringLiteral("SELECT * FROM Fixni ORDER BY %1, Pocitadlo").arg(by));
    while (q.next()) items << fixed_item_of(q.record());
    return items;
}

void save_insurer_connection(store::Database& payroll, qint64 id, const BankDetails& connection) {
    save_row_connection(payroll, QStringLiteral("Zdr_poj"), id, connection);
}

void save_fixed_item_connection(store::Database& payroll, qint64 id, const BankDetails& connection) {
    save_row_connection(payroll, QStringLiteral("Fixni"), id, connection);
}

} // namespace morvel::payroll
