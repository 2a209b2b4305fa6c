#include "invoicing/core/issued/partner_lookup.h"

#include "platform/store/database.h"
#include "shared/core/address_book/address_table.h"
#include "shared/core/bank_accounts.h"
#include "shared/core/text_format.h"

namespace morvel::invoicing {

std::optional<AddressEntry> find_partner(store::Database& ledger_db, int number) {
    if (!ledger_db.tableExists(address_table)) return std::nullopt;
    store::Query q = ledger_db.query(QStringLiteral("SELECT * FROM Adresy WHERE Cislo = ?"), {number});
    if (!q.next()) return std::nullopt;
    return address_entry_of(q.record());
}

namespace {

void fill_address(IssuedInvoice& inv, const AddressEntry& p) {
    inv.address = {p.radek1, p.radek2, p.radek3, p.radek4};
    inv.postcode = p.psc;
    inv.ico = p.ico;
    inv.dic = p.dic;
}

} // namespace

void look_up_customer(store::Database& ledger_db, IssuedInvoice& inv) {
    const int number = str_to_int_or_zero(inv.customer);
    if (is_blank(inv.customer) || number <= 0) return;
    if (const std::optional<AddressEntry> partner = find_partner(ledger_db, number)) fill_address(inv, *partner);
    else fill_address(inv, AddressEntry{});
}

void take_partner(IssuedInvoice& inv, const AddressEntry& p) {
    inv.customer = p.cislo;
    fill_address(inv, p);
    if (!inv.inverse) return;
    const int code = str_to_int_or_zero(p.kod_banky);
    inv.countryCode.clear();
    inv.bankCode = zero_pad(code, 4);
    inv.account = p.bankovni_ucet;
    inv.shortName = p.zkraceny_nazev;
    inv.bankName = bank_name(code);
}

} // namespace morvel::invoicing
