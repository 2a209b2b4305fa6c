#include "demo/invoicing/demo_invoicing.h"

#include "invoicing/core/catalogue/non_stock_items.h"
#include "invoicing/core/control/interest_record.h"
#include "invoicing/core/control/issued_invoice_record.h"
#include "invoicing/core/control/stock_invoicing_record.h"
#include "invoicing/core/tables/delivery_points.h"
#include "invoicing/core/firm/main_computer.h"
#include "invoicing/core/tables/invoicing_tables.h"
#include "invoicing/core/tables/own_bank_accounts.h"
#include "ledger/core/control/ledger_control_record.h"
#include "platform/drive_map.h"
#include "platform/path_resolver.h"
#include "platform/private_files.h"
#include "platform/store/database.h"

#include <QDir>
#include <QFileInfo>

namespace morvel::demo {

namespace {

// The sales output of the demonstration code lists; it permits every cost centre.
constexpr int demo_sales_output = 100;

void add_catalogue(store::Database& db) {
    invoicing::NonStockItem items[] = {
        {0, QStringLiteral("Doprava materiálu"), QStringLiteral("km"), 1, 25, 25, 0, 21},
        {0, QStringLiteral("Práce traktoru s obsluhou"), QStringLiteral("hod"), 1, 850, 850, 0, 21},
        {0, QStringLiteral("Balení a manipulace"), QStringLiteral("ks"), 1, 120, 120, 0, 21},
    };
    if (!invoicing::non_stock_items(db).isEmpty()) return;
    for (invoicing::NonStockItem& item : items) invoicing::save_non_stock_item(db, item);
}

void add_bank_account(store::Database& db) {
    if (!invoicing::read_own_bank_accounts(db).isEmpty()) return;
    invoicing::OwnBankAccount account;
    account.id = invoicing::add_own_bank_account(db);
    account.bankCode = 100;
    account.account = QStringLiteral("1928374653");
    account.bank = QStringLiteral("Komerční banka");
    invoicing::update_own_bank_account(db, account);
}

void write_issued_record(const QString& folder, const QString& ledger_folder, const QString& morvel_ini,
                         const QString& install_root) {
    const QString path = QDir(folder).filePath(invoicing::issued_invoice_file_name);
    if (QFileInfo::exists(path)) return;
    const DriveMap drives = DriveMap::load(morvel_ini);
    invoicing::IssuedInvoiceRecord r = invoicing::IssuedInvoiceRecord::defaults(invoicing::local_drive_letter(drives, install_root));
    r.next_number = QStringLiteral("2026001");
    r.document_number = QStringLiteral("601");  // after the documents of the demonstration journal
    r.bank_name = QStringLiteral("Komerční banka");
    r.account_number = QStringLiteral("1928374653");
    r.bank_code = QStringLiteral("0100");
    r.constant_symbol = QStringLiteral("0308");
    r.currency = QStringLiteral("Kč");
    r.due_days = QStringLiteral("14");
    r.payment_method = QStringLiteral("Převodem");
    r.constant_texts[0] = QStringLiteral("Firma je zapsána v obchodním rejstříku u Městského soudu v Praze.");
    // Row 5 credits the rounding difference to other revenues, row 6 (the first revenue line of an
    // invoice without advance) the sales of services; revenue accounts carry the sales output.
    const QString sales_output = QString::number(demo_sales_output);
    r.posting_template[4] = {QString(), QString(), QString(), QString(), QStringLiteral("648"), QString(), QString(), sales_output};
    r.posting_template[5] = {QString(), QString(), QString(), QString(), QStringLiteral("602"), QString(), QString(), sales_output};
    // The VAT row of the third rate marks the template as one of three rates; the opening fills the rest.
    const auto control = ledger::LedgerControlRecord::load(
        resolve_path(ledger_folder + QLatin1Char('/') + ledger::ledger_control_file_name));
    r.posting_template[3][4] = QString::number(control.vat_account);
    r.save(path);
}

// Stock billing's bank data and posting accounts: the sales of goods (group 2) to 604, other
// groups to 602, the rounding to 648 and the receivable to 311 as the demonstration journal keeps
// it; and the two delivery points of the first customer.
void write_stock_billing_settings(const QString& folder, store::Database& db, const QString& drive) {
    if (db.scalar(QStringLiteral("SELECT count(*) FROM Odb_mist")).toInt() == 0) {
        for (const auto& [point, name] : {std::pair{1, "Farma Lhota"}, std::pair{2, "Sklad Kostelec"}}) {
            invoicing::DeliveryPoint p{0, 10, point, QString::fromUtf8(name)};
            invoicing::save_delivery_point(db, p);
        }
    }
    const QString path = QDir(folder).filePath(invoicing::stock_invoicing_file_name);
    if (QFileInfo::exists(path)) return;
    invoicing::StockInvoicingRecord r = invoicing::StockInvoicingRecord::defaults(drive);
    r.next_number = QStringLiteral("2026500");
    r.bank_name = QStringLiteral("Komerční banka");
    r.account_number = QStringLiteral("1928374653");
    r.bank_code = QStringLiteral("0100");
    r.constant_symbol = QStringLiteral("0308");
    r.due_days = QStringLiteral("14");
    r.invoice_texts[0] = QStringLiteral("Firma je zapsána v obchodním rejstříku u Městského soudu v Praze.");
    r.revenue_rows[0] = {QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("604/000-01 ") + QString::number(demo_sales_output)};
    r.other_groups_account = QStringLiteral("602/000-01 ") + QString::number(demo_sales_output);
    r.rounding_account = QStringLiteral("648/000-01 ") + QString::number(demo_sales_output);
    r.customer_account = QStringLiteral("311/000-01");
    r.archive_after_issue = 2;
    r.save(path);
}

// The interest invoices' bank data, postage and texts, so that the late payments of the
// demonstration journal can be invoiced at once.
void write_interest_record(const QString& folder) {
    const QString path = QDir(folder).filePath(invoicing::interest_file_name);
    if (QFileInfo::exists(path)) return;
    invoicing::InterestRecord r = invoicing::load_or_create_interest_record(folder);
    r.daily_rate_percent = 0.05;
    r.postage = 30;
    r.bank_name = QStringLiteral("Komerční banka");
    r.account_number = QStringLiteral("1928374653");
    r.bank_code = QStringLiteral("0100");
    r.constant_symbol = QStringLiteral("0308");
    r.due_days = QStringLiteral("14");
    r.opening_texts[0] = QStringLiteral("Za opožděné úhrady níže uvedených faktur Vám účtujeme úrok z prodlení.");
    r.closing_texts[0] = QStringLiteral("Firma je zapsána v obchodním rejstříku u Městského soudu v Praze.");
    r.save(path);
}

} // namespace

void fill_demo_invoicing(const QString& firm_folder, const QString& morvel_ini, const QString& install_root) {
    const QString ledger_folder = resolve_path(firm_folder + QStringLiteral("/Ucet"));
    const QString folder = firm_folder + QStringLiteral("/Vuradur");
    require_private_folder(folder);
    require_private_folder(folder + QStringLiteral("/Archiv"));  // the archive browser opens on an empty archive
    store::Database db(resolve_path(folder));
    invoicing::create_missing_invoicing_tables(db);
    add_catalogue(db);
    add_bank_account(db);
    write_issued_record(resolve_path(folder), ledger_folder, morvel_ini, install_root);
    write_interest_record(resolve_path(folder));
    write_stock_billing_settings(resolve_path(folder), db,
                                 invoicing::local_drive_letter(DriveMap::load(morvel_ini), install_root));
}

} // namespace morvel::demo
