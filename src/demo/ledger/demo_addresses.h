#pragma once
#include <QString>

namespace morvel::store {
class Database;
}

namespace morvel::demo {

struct DemoAddress {
    int number;  // -1 is the firm's own address, the sender of its letters and invoices
    const char *name, *street, *postcode, *town, *ico, *dic;
};

// The demonstration firm itself, as its founding and its address book name it.
const DemoAddress& demo_firm_address();
// The partner of that number in the demonstration address book, or null.
const DemoAddress* demo_address(int number);

// The demonstration address book: the firm itself, its customers and suppliers. Numbers the book
// already holds are left as they are.
void add_demo_addresses(store::Database& ledger);

} // namespace morvel::demo
