#pragma once
#include "invoicing/core/issued/issued_invoice.h"
#include "stock/core/cards/stock_card.h"

#include <QList>
#include <QStringList>

namespace morvel::store {
class Database;
}

namespace morvel::invoicing {

// The stock price-list picker: which cards it lists, what it checks before a card may be taken,
// and how a card fills an invoice line with its stock key. The picker never changes a card.

enum class CardsShown { All = 0, NonZero = 1, Zero = 2, Negative = 3 };  // "Zobrazit"
const QStringList& cards_shown_texts();
const QStringList& card_order_texts();  // "Třídění", six orders

struct PickerFilter {
    QString store, group, nomenclature, name;  // blank = any
    CardsShown shown = CardsShown::All;
    int order = 0;
};

// The cards of the stock folder under the filter, in the chosen order; texts match literally.
QList<stock::StockCard> picker_cards(store::Database& stock_db, const PickerFilter& filter);

// "Do skladové evidence zapsat": the fields as typed (digits only).
struct PickerFields {
    QString movement, slip, centre, output;
    std::array<QString, 4> indications;
};

// The picker's error list: movement type and sales slip required, the output allowed with the
// cost centre by the ledger's outputs list.
QStringList picker_errors(const PickerFields& fields, const QStringList& output_lines);

// Level 0 takes the card without a price; 1-3 with the price of level A-C (with VAT when the
// invoice's prices include VAT).
bool level_given(const stock::StockCard& card, int level);
void fill_line_from_card(InvoiceLine& line, const stock::StockCard& card, int level, const PickerFields& fields,
                         PriceMode mode);

} // namespace morvel::invoicing
