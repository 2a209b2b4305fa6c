#pragma once
#include "invoicing/core/issued/issued_invoice.h"

#include <QList>
#include <QString>

namespace morvel::store {
class Database;
}

namespace morvel::invoicing {

// The catalogue of non-stock items `FNesPol` of the invoicing folder: ready-made invoice lines.
inline const QString non_stock_table = QStringLiteral("FNesPol");

struct NonStockItem {
    qint64 id = 0;  // Pocitadlo
    QString text;   // 50
    QString unit;   // 5
    double quantity = 0;
    double price = 0;  // without VAT
    double total = 0;  // without VAT; kept as entered, never computed
    double discount = 0;
    double vatRate = 0;
    friend bool operator==(const NonStockItem&, const NonStockItem&) = default;
};

// The items whose text holds `filter` anywhere, whatever the letter case (the filter matches
// literally), in text order.
QList<NonStockItem> non_stock_items(store::Database& db, const QString& filter = {});
// Adds the item (its id is set) or rewrites the row of its id.
void save_non_stock_item(store::Database& db, NonStockItem& item);
void delete_non_stock_item(store::Database& db, qint64 id);

// The dialog's number fields read back: decimal comma, grouping blanks allowed. Nothing for a
// text that is no number.
std::optional<double> read_item_number(const QString& text);

// An invoice line takes the item's values as plain decimal texts.
void take_non_stock_item(InvoiceLine& line, const NonStockItem& item);

} // namespace morvel::invoicing
