/*
 * Holds the partners of the demonstration firm in one constant table and serves it in two ways.
 * Other demonstration parts look up the firm or a partner in memory, without a database, and
 * add_demo_addresses writes the same rows to the ledger's address table. Both sides share the
 * partner number as key, so an open item posted on partner 20 finds its address in the book.
 */
#include "demo/ledger/demo_addresses.h"

#include "platform/store/database.h"
#include "shared/core/address_book/address_entry.h"
#include "shared/core/address_book/address_table.h"

namespace morvel::demo {

namespace {

// The firm must stay the first row, because demo_firm_address returns it by position. The other
// rows are found by number, which has to be unique.
const DemoAddress kAddresses[] = {
    {-1, "Demonstrační firma s.r.o.", "Náměstí 1", "110 00", "Praha 1", "12345679", "CZ12345679"},
    {1, "Statek Horní Lhota s.r.o.", "Polní 12", "252 10", "Horní Lhota", "27082440", "CZ27082440"},
    {2, "Pekárna U Mlýna", "Mlýnská 4", "256 01", "Benešov", "25596641", "CZ25596641"},
    {10, "ZD Lhota a.s.", "Lhota 12", "281 63", "Kostelec", "25123459", "CZ25123459"},
    {20, "Osiva Haná a.s.", "Polní 3", "796 01", "Prostějov", "26134560", "CZ26134560"},
    // A natural person: the tax number is the birth number.
    {30, "Agrodoprava Novák", "Nádražní 3", "282 01", "Český Brod", "71234560", "CZ7103151234"},
    {40, "Hnojiva Kolín s.r.o.", "Průmyslová 40", "280 02", "Kolín", "27145671", "CZ27145671"},
    // The supplier of machines and buildings.
    {50, "Agrotechnika Morava s.r.o.", "Strojnická 8", "682 01", "Vyškov", "27618340", "CZ27618340"},
    // The herd's supplier of sows and the slaughterhouse its animals are sold to.
    {60, "Výkup zvířat Jihlava s.r.o.", "Pávovská 12", "586 01", "Jihlava", "46073159", "CZ46073159"},
    {70, "Jatka Polná s.r.o.", "Nádražní 210", "588 13", "Polná", "26390116", "CZ26390116"},
    // The dairy the milk goes to and the grain store that buys the harvest.
    {80, "Mlékárna Vysočina a.s.", "Mlýnská 25", "393 01", "Pelhřimov", "27149064", "CZ27149064"},
    {90, "Obilní sklady Kolín a.s.", "Skladištní 7", "280 02", "Kolín", "25601130", "CZ25601130"},
};

AddressEntry entry_of(const DemoAddress& a) {
    AddressEntry e;
    e.cislo = QString::number(a.number);
    e.radek1 = QString::fromUtf8(a.name);
    e.radek2 = QString::fromUtf8(a.street);
    e.radek4 = QString::fromUtf8(a.town);
    e.psc = QString::fromUtf8(a.postcode);
    e.ico = QString::fromLatin1(a.ico);
    e.dic = QString::fromLatin1(a.dic);
    e.kod_banky = QStringLiteral("0");
    for (QString* account : {&e.su_od, &e.au_od, &e.st_od, &e.su_do, &e.au_do, &e.st_do}) *account = QStringLiteral("0");
    return e;
}

} // namespace

const DemoAddress& demo_firm_address() {
    return kAddresses[0];
}

// Returns null for 0, which the journal uses for partners outside the address book; mark_open_item
// then leaves the tax number out.
const DemoAddress* demo_address(int number) {
    for (const DemoAddress& a : kAddresses)
        if (a.number == number) return &a;
    return nullptr;
}

void add_demo_addresses(store::Database& ledger) {
    ensure_address_table(ledger);
    ledger.transaction([&] {
        // Checked row by row, so a book that already has some of the numbers gets just the missing
        // ones.
        for (const DemoAddress& a : kAddresses)
            if (ledger.scalar(QStringLiteral("SELECT count(*) FROM Adresy WHERE Cislo = ?"), {a.number}).toInt() == 0)
                ledger.insert(address_table, address_values(entry_of(a)));
    }, {address_table});
}

} // namespace morvel::demo
