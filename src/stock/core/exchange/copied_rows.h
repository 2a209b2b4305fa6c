#pragma once
#include <QStringList>
#include <QVariantHash>

namespace morvel::stock {

// The columns a card or movement keeps when it is carried into another table (the next year's
// price list, the merge of another computer's files); Pocitadlo is always new.
QStringList copied_card_columns();
QStringList copied_movement_columns();

// The row to append: the always-carried columns as they are, the others only when they hold
// something (a card's zero prices and dates stay empty; a movement's blank centre stays blank).
QVariantHash copied_card(const QVariantHash& row);
QVariantHash copied_movement(const QVariantHash& row);

} // namespace morvel::stock
