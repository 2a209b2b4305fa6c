#pragma once
#include "platform/store/database.h"
#include "stock/core/cards/stock_card.h"
#include "stock/core/control/stock_control_record.h"
#include "stock/core/movements/movement_writer.h"
#include "stock/core/tables/stock_tables.h"
#include "support/temp_folder.h"

namespace morvel::test {

// A stock folder with its five tables and the default control record.
struct StockFolder {
    TempFolder temp;
    store::Database db{temp.path()};
    stock::StockControlRecord control = stock::StockControlRecord::defaults("/");

    StockFolder() { stock::create_missing_stock_tables(db); }

    stock::StockCard card(const QString& nomenclature, double quantity = 0, double value = 0, double price = 0) {
        stock::StockCard c;
        c.store = 1;
        c.group = 5;
        c.nomenclature = nomenclature;
        c.name = QStringLiteral("Položka ") + nomenclature;
        c.unit = QStringLiteral("ks");
        c.quantity = quantity;
        c.value = value;
        c.stockPrice = price;
        stock::insert_card(db, c);
        return c;
    }

    static stock::MovementRequest receipt(double q, double price, int code = 10) {
        stock::MovementRequest r;
        r.month = 3;
        r.code = code;
        r.date = DateValue::fromYmd(2026, 3, 10);
        r.document = 7;
        r.quantity = q;
        r.price = price;
        return r;
    }
    static stock::MovementRequest issue(double q, int code = 60) { return receipt(q, 0, code); }
};

} // namespace morvel::test
