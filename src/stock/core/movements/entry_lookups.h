#pragma once
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace morvel::store {
class Database;
}

namespace morvel::stock {

// The four lines of the first address of the ledger's Adresy with this number; nothing when none.
std::optional<std::array<QString, 4>> partner_lines(store::Database& ledger_db, int number);

// The name (slovy) of the customer's delivery point in the invoicing folder's Odb_mist, blank
// fields counting as 0; nothing when the table is missing or holds no such point.
std::optional<QString> delivery_point_name(store::Database& invoicing_db, int customer, int point);

// The runs of consecutive document numbers among the month's movements ("1 až 3", "7"); the two
// lines "      Žádný doklad" and "     nebyl zúčtován." when the month has none.
QStringList document_runs(store::Database& stock_db, int month);

} // namespace morvel::stock
