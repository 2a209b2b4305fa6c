#include "demo/stock/demo_store.h"

#include "demo/ledger/demo_code_lists.h"
#include "platform/private_files.h"
#include "stock/core/movements/entry_lookups.h"

#include "ledger/core/control/ledger_control_record.h"
#include "ledger/core/tables/ledger_tables.h"
#include "platform/path_resolver.h"
#include "platform/store/database.h"
#include "stock/core/cards/stock_card.h"
#include "stock/core/code_lists/stock_code_lists.h"
#include "stock/core/control/stock_control_record.h"
#include "stock/core/movements/entry_lookups.h"
#include "stock/core/movements/movement_writer.h"
#include "stock/core/posting/posting_rules.h"
#include "stock/core/tables/stock_tables.h"

#include <QDir>

#include <cmath>

namespace morvel::demo {

namespace {

struct DemoItem {
    int group;
    const char* name;
    const char* unit;
    double price;
};

// Items of a small farm's store: materials, goods for sale, feed and spare parts.
constexpr DemoItem kItems[] = {
    {1, "Hnojivo NPK 15-15-15", "kg", 14.80},   {1, "Ledek amonný s vápencem", "kg", 9.60},
    {1, "Osivo pšenice ozimé", "kg", 12.40},    {1, "Osivo ječmene jarního", "kg", 11.20},
    {1, "Osivo řepky", "kg", 385.00},           {1, "Herbicid Roundup", "l", 265.00},
    {1, "Fungicid Tilt", "l", 890.00},          {1, "Insekticid Karate", "l", 1240.00},
    {1, "Vápenec mletý", "t", 780.00},          {1, "Motorová nafta", "l", 34.50},
    {1, "Olej motorový 15W-40", "l", 118.00},   {1, "Mazací tuk", "kg", 142.00},
    {1, "Provázek balíkovací", "ks", 690.00},   {1, "Síť na balíky", "ks", 4350.00},
    {1, "Fólie silážní", "ks", 3280.00},        {2, "Brambory konzumní", "kg", 8.50},
    {2, "Cibule žlutá", "kg", 11.00},           {2, "Mrkev", "kg", 9.40},
    {2, "Vejce slepičí", "ks", 3.20},           {2, "Med květový", "kg", 180.00},
    {2, "Mléko syrové", "l", 9.80},             {2, "Jablka Idared", "kg", 16.00},
    {2, "Hrušky Konference", "kg", 24.00},      {2, "Zelí hlávkové", "kg", 7.60},
    {2, "Česnek", "kg", 95.00},                 {2, "Pšenice potravinářská", "t", 4850.00},
    {2, "Řepka olejná", "t", 10400.00},         {3, "Krmná směs KD", "kg", 9.90},
    {3, "Krmná směs pro nosnice", "kg", 10.80}, {3, "Minerální lizy", "kg", 28.50},
    {3, "Seno luční", "t", 2600.00},            {3, "Sláma pšeničná", "t", 950.00},
    {3, "Siláž kukuřičná", "t", 1150.00},       {3, "Šrot sójový", "kg", 13.60},
    {3, "Pšenice krmná", "t", 4200.00},         {3, "Ječmen krmný", "t", 3950.00},
    {3, "Krmná sůl", "kg", 6.20},               {4, "Filtr olejový", "ks", 289.00},
    {4, "Filtr palivový", "ks", 356.00},        {4, "Filtr vzduchový", "ks", 1180.00},
    {4, "Klínový řemen", "ks", 415.00},         {4, "Ložisko 6205", "ks", 98.00},
    {4, "Radlice pluhu", "ks", 1650.00},        {4, "Hrot kultivátoru", "ks", 210.00},
    {4, "Žárovka H4 12V", "ks", 64.00},         {4, "Pneumatika 12.4-28", "ks", 9800.00},
    {4, "Hydraulická hadice", "ks", 740.00},    {4, "Šroub M12x40", "ks", 6.50},
    {4, "Akumulátor 12V 180Ah", "ks", 5890.00}, {4, "Stírací lišta", "ks", 185.00},
};

void add_store_code_lists(store::Database& db) {
    const struct {
        int number;
        const char* name;
    } groups[] = {{1, "Materiál"}, {2, "Zboží"}, {3, "Krmiva"}, {4, "Náhradní díly"}};
    for (const auto& g : groups) {
        stock::MaterialGroup group{0, g.number, QString::fromUtf8(g.name), g.number == 2 ? 12.0 : 21.0, 15, 25, 0};
        stock::save_group(db, group);
    }
    const struct {
        int code;
        const char* name;
    } types[] = {{10, "Příjem od dodavatele"}, {11, "Příjem z vlastní výroby"}, {49, "Převod - příjem"},
                 {60, "Výdej do spotřeby"},   {61, "Prodej"},                  {99, "Převod - výdej"}};
    for (const auto& t : types) {
        stock::MovementType type{0, t.code, QString::fromUtf8(t.name)};
        stock::save_movement_type(db, type);
    }
}

// The posting rules of the four groups: stock accounts 112 (material), 132 (goods) and 123
// (feed, own production counted in units). Purchases are received against the acquisition
// accounts 111 and 131 that the suppliers' invoices debit; own production is received and issued
// against the change of stock of products 583, so that 583 moves with 123. Material is issued
// into consumption 501 and goods sold into 504.
void add_posting_rules(store::Database& db) {
    stock::PostingRuleGrid grid;
    grid.groups = {1, 2, 3, 4};
    grid.movementTypes = {10, 11, 49, 60, 61, 99};
    const struct {
        int group;
        const char* asset;
        const char* receipt;
        const char* issue;
        const char* sale;
    } rules[] = {{1, "112", "111", "501/1", "501/1"},
                 {2, "132", "131", "504", "504"},
                 {3, "123", "583,1", "583,1", "583,1"},
                 {4, "112/4", "111", "501/4", "501/4"}};
    for (const auto& r : rules) {
        const QString asset = QString::fromLatin1(r.asset);
        grid.cells[{r.group, stock::asset_rule_type}] = asset;
        grid.cells[{r.group, 10}] = QString::fromLatin1(r.receipt);
        grid.cells[{r.group, 11}] = QString::fromLatin1(r.receipt);
        grid.cells[{r.group, 60}] = QString::fromLatin1(r.issue);
        grid.cells[{r.group, 61}] = QString::fromLatin1(r.sale);
        // A transfer moves the value between the stock accounts of the two groups.
        grid.cells[{r.group, 49}] = asset;
        grid.cells[{r.group, 99}] = asset;
    }
    stock::save_posting_rule_grid(db, grid);
}

stock::MovementRequest movement(int year, int day, int code, int document, double quantity, double price) {
    stock::MovementRequest r;
    r.month = 1;
    r.code = code;
    r.date = DateValue::fromYmd(year, 1, day);
    r.document = document;
    r.quantity = quantity;
    r.price = price;
    r.text = code < 50 ? QStringLiteral("Nákup") : QStringLiteral("Spotřeba");
    return r;
}

// The goods are sold to three customers of the address book at a quarter above the purchase
// price, prepared for stock billing; the first customer takes them at two delivery points.
void sell(stock::MovementRequest& r, const DemoItem& item, int n, store::Database& ledger) {
    static const int customers[] = {10, 20, 30};
    r.text = QStringLiteral("Prodej");
    r.partner = customers[n % 3];
    r.address = stock::partner_lines(ledger, *r.partner).value_or(std::array<QString, 4>{});
    r.deliveryPoint = r.partner == 10 ? 1 + n % 2 : 0;
    r.salesPriceNet = std::round(item.price * 125) / 100;
    r.salesVatPercent = 12;
    r.invoiceNumber = 0;
}

// A receipt of each item early in January, an issue in the second week, a second receipt at
// another price for every third item and a second issue late in the month for every other one:
// each item's movements are entered in the order of their dates, as the states run on by date.
// Document numbers run as a storekeeper's would.
// A receipt from the supplier of fertiliser and seed, with its address as the entry takes it.
stock::MovementRequest receipt_from_supplier(stock::MovementRequest r, store::Database& ledger) {
    constexpr int supplier = 40;
    r.partner = supplier;
    r.address = stock::partner_lines(ledger, supplier).value_or(std::array<QString, 4>{});
    return r;
}

// Feed is the farm's own production; everything else is bought.
bool own_product(const DemoItem& item) {
    return item.group == 3;
}

// A receipt of the month: from the supplier with its address, or from own production.
stock::MovementRequest receipt(const DemoItem& item, int year, int day, int document, double quantity, double price,
                               store::Database& ledger) {
    if (!own_product(item)) return receipt_from_supplier(movement(year, day, 10, document, quantity, price), ledger);
    stock::MovementRequest r = movement(year, day, 11, document, quantity, price);
    r.text = QStringLiteral("Vlastní výroba");
    return r;
}

// The centre and output a movement's cost or revenue goes to: the feed the crops produce and the
// materials and spare parts they use on plant production, the feed the herd eats on the cattle's
// centre, the goods sold as sales.
stock::MovementRequest placed(stock::MovementRequest r, const DemoItem& item) {
    const bool eaten = r.code == 60 && item.group == 3;
    if (r.code == 61) r.activity = 100;
    else if (r.code == 11 || r.code == 60) r.activity = eaten ? 300 : 200;
    else return r;
    r.centre = eaten ? demo_work_centre(300) : 1;
    return r;
}

void add_month(store::Database& db, store::Database& ledger, const stock::StockControlRecord& control, int year) {
    int receipt_document = 1, issue = 1;
    int n = 0;
    for (const DemoItem& item : kItems) {
        stock::StockCard card;
        card.store = 1;
        card.group = item.group;
        card.nomenclature = QStringLiteral("%1-%2").arg(item.group).arg(++n, 3, 10, QLatin1Char('0'));
        card.name = QString::fromUtf8(item.name);
        card.unit = QString::fromUtf8(item.unit);
        card.vatPercent = item.group == 2 ? 12 : 21;
        card.levels[0].markupPercent = 15;
        card.levels[1].markupPercent = 25;
        const double base = item.unit == std::string("t") ? 20 : 100;
        // What the store held on 1 January, at the price of the year's first receipt.
        card.quantity = base / 4;
        card.stockPrice = item.price;
        card.value = std::round(card.quantity * item.price * 100) / 100;
        stock::insert_card(db, card);
        stock::append_movement(db, control, card.id,
                               placed(receipt(item, year, 2 + n % 5, receipt_document++, base, item.price, ledger), item));
        stock::MovementRequest out =
            placed(movement(year, 8 + n % 4, item.group == 2 ? 61 : 60, 1000 + issue++, base * 0.35, 0), item);
        if (item.group == 2) sell(out, item, n, ledger);
        stock::append_movement(db, control, card.id, out);
        if (n % 3 == 0)
            stock::append_movement(db, control, card.id,
                                   placed(receipt(item, year, 12 + n % 4, receipt_document++, base / 2, item.price * 1.06,
                                                  ledger),
                                          item));
        if (n % 2 == 0)
            stock::append_movement(db, control, card.id,
                                   placed(movement(year, 20 + n % 8, 60, 1000 + issue++, base * 0.2, 0), item));
    }
}

} // namespace

void fill_demo_store(const QString& firm_folder, int year, const QString& install_root) {
    const QString ledger_folder = resolve_path(firm_folder + QStringLiteral("/Ucet"));
    {
        store::Database ledger(ledger_folder);
        ledger::create_missing_ledger_tables(ledger, year, install_root + QStringLiteral("/sablony"));
    }
    ledger::LedgerControlRecord::load_or_create(ledger_folder + QLatin1Char('/') + ledger::ledger_control_file_name);

    const QString stock_folder = firm_folder + QStringLiteral("/Zudodo");
    require_private_folder(stock_folder);
    stock::StockControlRecord control =
        stock::StockControlRecord::load_or_create(stock::stock_control_path(stock_folder), install_root);
    // Sales of goods are what stock billing invoices.
    if (control.invoiced_codes.from == 0 && control.invoiced_codes.to == 0) {
        control.invoiced_codes = {61, 61};
        control.invoiced_groups = {stock::CodeRange{2, 2}, stock::CodeRange{2, 2}};
        control.save(stock::stock_control_path(stock_folder));
    }
    // Own production, issues and sales post to costs and revenues: each names its output.
    if (control.activity_required == std::array<stock::CodeRange, 2>{}) {
        control.activity_required = {stock::CodeRange{11, 11}, stock::CodeRange{60, 61}};
        control.save(stock::stock_control_path(stock_folder));
    }
    store::Database db(resolve_path(stock_folder));
    store::Database ledger(ledger_folder);
    stock::create_missing_stock_tables(db);
    db.transaction(
        [&] {
            add_store_code_lists(db);
            add_month(db, ledger, control, year);
        },
        {stock::cards_table, stock::movements_table, stock::groups_table, stock::movement_types_table});
    add_posting_rules(db);
}

} // namespace morvel::demo
