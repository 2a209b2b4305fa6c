#pragma once
#include "invoicing/core/issued/issued_invoice.h"
#include "shared/core/address_book/address_entry.h"

#include <optional>

namespace morvel::store {
class Database;
}

namespace morvel::invoicing {

// The partner numbered `number` in the ledger's address book; -1 is the firm itself.
std::optional<AddressEntry> find_partner(store::Database& ledger_db, int number);

// The customer number left: a number above 0 fills the address from the book, or empties it
// when the book has no such partner; a blank or 0 leaves the fields as they are.
void look_up_customer(store::Database& ledger_db, IssuedInvoice& invoice);

// A partner chosen in the address book; an inverse invoice also takes the partner's bank.
void take_partner(IssuedInvoice& invoice, const AddressEntry& partner);

} // namespace morvel::invoicing
