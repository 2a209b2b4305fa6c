/*
 * Turns amounts and quantities into display text, using the table model's default format and
 * quantity_text() with a decimal comma.
 */
#include "stock/windows/shown_numbers.h"

#include "platform/store/table_model.h"
#include "stock/core/cards/card_list.h"

namespace morvel::stock {

QString shown_amount(double amount) { return store::TableModel::defaultText(QVariant(amount)); }

QString shown_quantity(double quantity) { return quantity_text(quantity).replace(QLatin1Char('.'), QLatin1Char(',')); }

} // namespace morvel::stock
