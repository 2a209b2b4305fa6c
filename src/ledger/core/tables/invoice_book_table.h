#pragma once
#include "platform/store/field_def.h"

namespace morvel::ledger {

// The received-invoice books Kniha1..Kniha9 of the invoicing folder: invoicing keeps them, the
// ledger's entry and payroll write into them as well.

constexpr int first_book = 1;
constexpr int last_book = 9;
inline bool is_book_number(int book) { return book >= first_book && book <= last_book; }
inline QString book_number_fault() {
    return QStringLiteral("Pořadové číslo knihy musí být v intervalu 1 až 9.");
}

// "Kniha" + n; a number outside 1-9 never becomes part of a name (ActionError).
QString book_table_name(int book);
// The layout the invoicing program gives a book (no index; rows in the order appended).
store::TableDef received_invoice_book_def(int book);

} // namespace morvel::ledger
