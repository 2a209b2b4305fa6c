#pragma once
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace morvel {
namespace store {
class TableCursor;
}

// What the address book lists: the name filter (inside the name or the short name), the IČO
// filter (the IČO begins with it) and the order. Typed texts reach the statement only as bound
// values, and a quote, percent sign or underscore in them is an ordinary character.
enum class AddressOrder { Unsorted, Number, Name, Town }; // "Netřídit", "Číslo", "Název", "Obec"

struct AddressFilter {
    QString name;
    QString ico;
    AddressOrder order = AddressOrder::Number;
};

// The sort choice's items in their order.
QStringList address_order_names();

// Points the cursor at the rows of the filter in its order and re-reads them.
void apply_address_filter(store::TableCursor& cursor, const AddressFilter& filter);

// The picker's search: the rows whose name, town, IČO or short name holds the text (trimmed,
// any letter case); an empty text lists every row that has one of the four filled in.
void apply_address_search(store::TableCursor& cursor, const QString& text);

} // namespace morvel
