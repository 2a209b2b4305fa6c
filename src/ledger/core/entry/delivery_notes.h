#pragma once
#include "ledger/core/entry/entry_document.h"
#include "platform/store/record.h"

#include <QList>

namespace morvel::ledger {

// Delivery notes looked up in the stock program's movements `Pohyby.db` (only read) and their
// value put into the entry on the debit of "Materiál na cestě".

// The movements of one delivery note: note number above 0.5 and within 0.05 of `note`.
QList<store::Record> delivery_note_items(const QString& stock_folder, double note);
double delivery_note_total(const QString& stock_folder, double note);
// A movement's column as the list shows it: quantities with their three decimals, the note and
// invoice numbers as codes, other numbers as amounts "1 234,50".
QString delivery_item_text(const QString& column, const QVariant& value);

struct DeliveryNote {
    double number = 0;
    int items = 0;
    double value = 0;
};
// One line per note number above 0.1 with its count of movements and its value.
QList<DeliveryNote> delivery_notes(const QString& stock_folder);

// The first line among 1..20 with no amount and neither account gets the value and the account;
// 0 when every one of them is used (nothing changes then).
int put_delivery_value(PostingGrid& grid, double value, int material_in_transit_account);

} // namespace morvel::ledger
