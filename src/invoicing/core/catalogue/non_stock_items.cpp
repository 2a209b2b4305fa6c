#include "invoicing/core/catalogue/non_stock_items.h"

#include "invoicing/core/issued/invoice_arithmetic.h"
#include "platform/store/database.h"
#include "shared/core/text_format.h"

namespace morvel::invoicing {

QList<NonStockItem> non_stock_items(store::Database& db, const QString& filter) {
    QList<NonStockItem> items;
    store::Query q = db.query(QStringLiteral("SELECT Pocitadlo, Text, MJ, Mnozstvi, CenaBez, CelkemBez, Sleva, ProcDph "
                                             "FROM FNesPol WHERE ? = '' OR instr(UPPER(Text), UPPER(?)) > 0 "
                                             "ORDER BY Text, Pocitadlo"),
                              {filter, filter});
    while (q.next())
        items << NonStockItem{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
                              q.value(3).toDouble(), q.value(4).toDouble(), q.value(5).toDouble(),
                              q.value(6).toDouble(), q.value(7).toDouble()};
    return items;
}

void save_non_stock_item(store::Database& db, NonStockItem& item) {
    const QVariantList values{item.text, item.unit, item.quantity, item.price, item.total, item.discount, item.vatRate};
    db.transaction(
        [&] {
            if (item.id == 0) {
                item.id = db.insert(non_stock_table, {{"Text", item.text},
                                                      {"MJ", item.unit},
                                                      {"Mnozstvi", item.quantity},
                                                      {"CenaBez", item.price},
                                                      {"CelkemBez", item.total},
                                                      {"Sleva", item.discount},
                                                      {"ProcDph", item.vatRate}});
                return;
            }
            db.exec(QStringLiteral("UPDATE FNesPol SET Text = ?, MJ = ?, Mnozstvi = ?, CenaBez = ?, CelkemBez = ?, "
                                   "Sleva = ?, ProcDph = ? WHERE Pocitadlo = ?"),
                    values + QVariantList{item.id});
        },
        {non_stock_table});
}

void delete_non_stock_item(store::Database& db, qint64 id) {
    db.exec(QStringLiteral("DELETE FROM FNesPol WHERE Pocitadlo = ?"), {id});
}

std::optional<double> read_item_number(const QString& text) {
    QString t = text.trimmed();
    t.remove(QLatin1Char(' '));
    t.remove(QChar(0x00A0));
    if (t.isEmpty()) return 0.0;
    if (!is_float_text(t)) return std::nullopt;
    return str_to_float_or_zero(t);
}

void take_non_stock_item(InvoiceLine& line, const NonStockItem& item) {
    line[ColText] = item.text;
    line[ColUnit] = item.unit;
    line[ColQuantity] = cell_text(item.quantity);
    line[ColPrice] = cell_text(item.price);
    line[ColAmount] = cell_text(item.total);
    line[ColDiscount] = cell_text(item.discount);
    line[ColRate] = cell_text(item.vatRate);
}

} // namespace morvel::invoicing
