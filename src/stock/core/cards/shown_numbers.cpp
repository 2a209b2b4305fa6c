#include "stock/core/cards/shown_numbers.h"

#include "platform/grouped_number.h"
#include "shared/core/decimal_rounding.h"
#include "shared/core/text_format.h"

namespace morvel::stock {

QString shown_amount(double amount) {
    return format_grouped(amount);
}

QString shown_quantity(double quantity) {
    return grouped_number(fixed_decimal_text(quantity, 3));
}

} // namespace morvel::stock
