#include "ledger/core/control/ledger_control_record.h"

#include "ledger/core/control/control_file.h"
#include "platform/binary_record.h"
#include "platform/path_resolver.h"

#include <QFileInfo>
#include <algorithm>

namespace morvel::ledger {

namespace {

constexpr int text_room = 30;
constexpr int registration_offsets[3] = {131, 162, 193};

template <std::size_t N>
void read_accounts(const BinaryRecord& r, int offset, std::array<std::int16_t, N>& out, std::size_t first = 0,
                   std::size_t count = N) {
    for (std::size_t i = 0; i < count; ++i) out[first + i] = r.int16_at(offset + static_cast<int>(2 * i));
}

template <std::size_t N>
void write_accounts(BinaryRecord& r, int offset, const std::array<std::int16_t, N>& in, std::size_t first = 0,
                    std::size_t count = N) {
    for (std::size_t i = 0; i < count; ++i) r.set_int16(offset + static_cast<int>(2 * i), in[first + i]);
}

template <std::size_t N>
bool holds_account(const std::array<std::int16_t, N>& list, int account) {
    return account != 0 && std::find(list.begin(), list.end(), account) != list.end();
}

bool within(int account, int from, int to) { return account >= from && account <= to; }

} // namespace

LedgerControlRecord LedgerControlRecord::from_bytes(const QByteArray& bytes) {
    const BinaryRecord r = BinaryRecord::from_bytes(bytes, size);
    LedgerControlRecord c;
    c.raw_ = r.bytes();
    c.organisation_type = r.uint8_at(0);
    c.cost_range1_from = r.int16_at(2);
    c.cost_range1_to = r.int16_at(4);
    c.revenue_range1_from = r.int16_at(6);
    c.revenue_range1_to = r.int16_at(8);
    read_accounts(r, 10, c.customer_vat_accounts);
    read_accounts(r, 20, c.customer_other_accounts);
    read_accounts(r, 30, c.supplier_vat_accounts);
    read_accounts(r, 40, c.supplier_other_accounts);
    c.material_in_transit_account = r.int16_at(50);
    c.material_price_difference_account = r.int16_at(52);
    c.customers_account = r.int16_at(54);
    c.suppliers_account = r.int16_at(56);
    c.vat_account = r.int16_at(58);
    read_accounts(r, 60, c.purchase_vat_accounts, 0, 3);
    read_accounts(r, 66, c.sales_vat_accounts, 0, 3);
    c.cash_account = r.int16_at(72);
    c.cost_range2_from = r.int16_at(74);
    c.cost_range2_to = r.int16_at(76);
    c.revenue_range2_from = r.int16_at(78);
    c.revenue_range2_to = r.int16_at(80);
    read_accounts(r, 82, c.purchase_vat_accounts, 3, 2);
    read_accounts(r, 86, c.sales_vat_accounts, 3, 2);
    c.former_basic_rate = r.double_at(92);
    c.former_reduced_rate = r.double_at(100);
    read_accounts(r, 108, c.balance_watch_accounts);
    for (int m = 0; m < 13; ++m) c.closed_months[m] = r.uint8_at(118 + m) != 0;
    for (int i = 0; i < 3; ++i) c.registration_lines[i] = r.string_at(registration_offsets[i], text_room);
    c.reserved_224 = r.int16_at(224);
    c.reserved_226 = r.int16_at(226);
    c.invoice_book_link = r.int16_at(228);
    read_accounts(r, 230, c.reserved_230);
    return c;
}

QByteArray LedgerControlRecord::to_bytes() const {
    BinaryRecord r = BinaryRecord::from_bytes(raw_, size);
    r.set_uint8(0, organisation_type);
    r.set_int16(2, cost_range1_from);
    r.set_int16(4, cost_range1_to);
    r.set_int16(6, revenue_range1_from);
    r.set_int16(8, revenue_range1_to);
    write_accounts(r, 10, customer_vat_accounts);
    write_accounts(r, 20, customer_other_accounts);
    write_accounts(r, 30, supplier_vat_accounts);
    write_accounts(r, 40, supplier_other_accounts);
    r.set_int16(50, material_in_transit_account);
    r.set_int16(52, material_price_difference_account);
    r.set_int16(54, customers_account);
    r.set_int16(56, suppliers_account);
    r.set_int16(58, vat_account);
    write_accounts(r, 60, purchase_vat_accounts, 0, 3);
    write_accounts(r, 66, sales_vat_accounts, 0, 3);
    r.set_int16(72, cash_account);
    r.set_int16(74, cost_range2_from);
    r.set_int16(76, cost_range2_to);
    r.set_int16(78, revenue_range2_from);
    r.set_int16(80, revenue_range2_to);
    write_accounts(r, 82, purchase_vat_accounts, 3, 2);
    write_accounts(r, 86, sales_vat_accounts, 3, 2);
    r.set_double(92, former_basic_rate);
    r.set_double(100, former_reduced_rate);
    write_accounts(r, 108, balance_watch_accounts);
    for (int m = 0; m < 13; ++m) r.set_uint8(118 + m, closed_months[m] ? 1 : 0);
    for (int i = 0; i < 3; ++i) r.set_string(registration_offsets[i], text_room, registration_lines[i]);
    r.set_int16(224, reserved_224);
    r.set_int16(226, reserved_226);
    r.set_int16(228, invoice_book_link);
    write_accounts(r, 230, reserved_230);
    return r.bytes();
}

QString ledger_control_path(const QString& ledger_folder) {
    return find_entry(ledger_folder, ledger_control_file_name);
}

LedgerControlRecord LedgerControlRecord::load(const QString& path) {
    return from_bytes(read_control_file(path, size));
}

LedgerControlRecord LedgerControlRecord::load_or_create(const QString& path) {
    if (QFileInfo::exists(resolve_path(path))) return load(path);
    LedgerControlRecord defaults;
    defaults.save(path);
    return defaults;
}

void LedgerControlRecord::save(const QString& path) const { save_control_file(path, to_bytes()); }

bool LedgerControlRecord::is_customer_account(int account) const {
    return holds_account(customer_vat_accounts, account) || holds_account(customer_other_accounts, account);
}

bool LedgerControlRecord::is_supplier_account(int account) const {
    return holds_account(supplier_vat_accounts, account) || holds_account(supplier_other_accounts, account);
}

bool LedgerControlRecord::is_result_account(int account) const {
    return account != 0 && (within(account, cost_range1_from, cost_range1_to) ||
                            within(account, revenue_range1_from, revenue_range1_to) ||
                            within(account, cost_range2_from, cost_range2_to) ||
                            within(account, revenue_range2_from, revenue_range2_to));
}

bool LedgerControlRecord::is_purchase_vat_account(int account) const {
    return holds_account(purchase_vat_accounts, account);
}

bool LedgerControlRecord::is_sales_vat_account(int account) const { return holds_account(sales_vat_accounts, account); }

} // namespace morvel::ledger
