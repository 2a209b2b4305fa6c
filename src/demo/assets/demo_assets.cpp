#include "demo/assets/demo_assets.h"

#include "assets/core/depreciation/accounting_months.h"
#include "assets/core/depreciation/asset_tax_depreciation.h"
#include "assets/core/small_assets/small_asset.h"
#include "assets/core/small_assets/small_asset_disposal.h"
#include "assets/core/small_assets/small_asset_list.h"
#include "assets/core/tables/asset_tables.h"
#include "demo/ledger/demo_code_lists.h"
#include "platform/path_resolver.h"
#include "platform/private_files.h"
#include "platform/store/database.h"
#include "shared/core/depreciation/tax_depreciation.h"
#include "shared/core/table_upgrade/upgrade_steps.h"

#include <QDir>
#include <algorithm>
#include <cmath>

namespace morvel::demo {

namespace {

using assets::CodeListKind;

struct DemoRegisterAsset {
    const char* number;
    const char* name;
    int accountingGroup;
    int depreciationGroup;  // tax group 1-6
    bool accelerated;
    double price;
    double depreciatedBefore;  // accumulated at 1 January
    int month, yearsBack;      // placed in that month, so many years before the firm's year
    double ratePercent;        // annual accounting depreciation
    int centre, room, su, au;  // centres of the demonstration ledger: 0 office, 1 crops, 10 the cattle
};

// Placed over several years; the last rows are this year's.
const DemoRegisterAsset register_rows[] = {
    {"1001", "Administrativní budova", 11, 5, false, 4850000, 1455000, 3, 10, 3.0, 0, 1, 21, 1},
    {"1002", "Kravín K1", 12, 5, false, 3920000, 1960000, 5, 15, 3.3, demo_cattle_centre, 4, 21, 2},
    {"1003", "Seník", 12, 4, false, 1280000, 512000, 9, 12, 3.4, demo_cattle_centre, 4, 21, 2},
    {"1004", "Dílna a garáže", 11, 5, false, 2100000, 840000, 1, 12, 3.4, 1, 2, 21, 1},
    {"1005", "Silážní žlab", 13, 4, false, 960000, 288000, 6, 9, 5.0, demo_cattle_centre, 0, 21, 3},
    {"2001", "Traktor Zetor Forterra", 21, 2, true, 1650000, 990000, 4, 4, 20.0, 1, 5, 22, 1},
    {"2002", "Traktor John Deere 6R", 21, 2, false, 2950000, 1180000, 2, 3, 20.0, 1, 5, 22, 1},
    {"2003", "Kombajn Claas Lexion", 21, 3, false, 6200000, 3100000, 7, 5, 10.0, 1, 5, 22, 1},
    {"2004", "Secí stroj Horsch", 22, 2, false, 890000, 534000, 3, 3, 20.0, 1, 5, 22, 2},
    {"2005", "Postřikovač Amazone", 22, 2, true, 740000, 444000, 4, 3, 20.0, 1, 5, 22, 2},
    {"2006", "Pluh Kverneland", 22, 2, false, 420000, 336000, 8, 5, 20.0, 1, 5, 22, 2},
    {"2007", "Dojírna DeLaval", 23, 3, false, 1840000, 920000, 10, 6, 10.0, demo_cattle_centre, 4, 22, 3},
    {"2008", "Chladicí tank na mléko", 23, 2, false, 610000, 366000, 5, 4, 16.7, demo_cattle_centre, 4, 22, 3},
    {"2009", "Krmný vůz Trioliet", 21, 2, false, 1120000, 560000, 6, 3, 20.0, demo_cattle_centre, 4, 22, 1},
    {"2010", "Nakladač Manitou", 21, 2, true, 1380000, 690000, 3, 2, 20.0, 1, 3, 22, 1},
    {"2011", "Osobní automobil Škoda Octavia", 24, 2, false, 690000, 414000, 11, 3, 20.0, 0, 1, 22, 4},
    {"2012", "Dodávka Ford Transit", 24, 2, false, 820000, 246000, 5, 1, 20.0, 1, 2, 22, 4},
    {"2013", "Server a síťové prvky", 25, 1, false, 185000, 123300, 2, 2, 33.3, 0, 1, 22, 5},
    {"2014", "Kopírovací stroj", 25, 1, false, 62000, 62000, 9, 4, 33.3, 0, 1, 22, 5},
    {"2015", "Svářecí agregát", 22, 2, false, 38500, 15400, 4, 2, 20.0, 1, 2, 22, 2},
    {"2016", "Kompresor Atlas", 22, 2, false, 54000, 21600, 6, 2, 20.0, 1, 2, 22, 2},
    {"2017", "Vysokotlaký čistič", 23, 2, false, 39900, 7980, 10, 1, 20.0, 1, 2, 22, 3},
    {"2018", "Váha na dobytek", 23, 2, false, 87000, 34800, 3, 2, 20.0, demo_cattle_centre, 4, 22, 3},
    {"2019", "Obilní sušárna", 21, 3, false, 2450000, 735000, 8, 3, 10.0, 1, 3, 22, 1},
    {"2020", "Zametací stroj", 26, 2, false, 145000, 87000, 5, 3, 20.0, 1, 3, 22, 6},
    {"3001", "Mobilní oplocení pastvin", 22, 2, false, 128000, 0, 2, 0, 20.0, demo_cattle_centre, 0, 22, 2},
    {"3002", "Notebooky pro kancelář", 25, 1, false, 96000, 0, 3, 0, 33.3, 0, 1, 22, 5},
    {"3003", "Fotovoltaická elektrárna", 13, 4, false, 1890000, 0, 5, 0, 5.0, 0, 0, 21, 3},
    {"3004", "Přívěs Annaburger", 22, 2, false, 360000, 0, 7, 0, 20.0, 1, 5, 22, 2},
};

// The placing code of an asset account, "221" for 022/001, and its disposal code "721": codes
// of three digits never meet the accounting groups' depreciation codes.
int placing_code(int su, int au) {
    return su * 10 + au;
}
int disposal_code(int su, int au) {
    return 500 + placing_code(su, au);
}

// The output each centre's depreciation goes to: overheads, crop and livestock production.
int centre_output(int centre) {
    return centre == 0 ? 900 : centre == demo_cattle_centre ? demo_cattle_output : 200;
}

// Group 0 is not depreciated for tax on its own: "99" takes the accounting depreciation. An asset
// placed this year takes the law's first-year rate of its group (income tax act § 31(1)); the
// older ones keep their rate, which is within the law's rate for further years.
double tax_percent(const DemoRegisterAsset& a) {
    if (a.depreciationGroup == 0) return 99.0;
    if (a.yearsBack == 0) return straight_line_rates(a.depreciationGroup)->first_year;
    return a.ratePercent;
}

// The register row with its months and yearly tax depreciation as the asset card computes them;
// `disposed` ends it in that month, `raised` adds to the price from `raised_month` on.
QVariantHash register_row(const DemoRegisterAsset& a, int year, int disposed, double raised, int raised_month) {
    const int placed_year = year - a.yearsBack;
    assets::AccountingBasis accounting;
    accounting.name = QString::fromUtf8(a.name);
    accounting.annual_percent = a.ratePercent;
    accounting.price = a.price;
    accounting.accumulated = a.depreciatedBefore;
    accounting.holding = {year, placed_year, a.month, std::nullopt};
    assets::AccountingMonths months;
    assets::recompute_accounting_months(accounting, months);
    if (raised != 0) assets::enter_month_price(months, raised_month, a.price + raised, a.ratePercent);
    if (disposed != 0) {
        accounting.holding.disposal_month = disposed;
        assets::recompute_accounting_months(accounting, months);
    }

    assets::AssetTaxBasis tax;
    tax.entry_price = a.price;
    if (raised != 0) tax.increase = raised;
    tax.accumulated = a.depreciatedBefore;
    tax.group = a.depreciationGroup;
    if (a.accelerated) tax.accelerated_year = a.yearsBack + 1;
    else tax.percent = tax_percent(a);
    tax.placed_year = placed_year;
    tax.accounting_year = year;
    tax.disposal_entered = disposed != 0;
    tax.follows_accounting = a.depreciationGroup == 0;

    QVariantHash row{{"Inv_cislo", QString::fromLatin1(a.number)},
                     {"Nazev", QString::fromUtf8(a.name)},
                     {"Vstupni_cena_ucetni_11", a.price},
                     {"Opravky_ucetni_11", a.depreciatedBefore},
                     {"Mesic_zarazeni", a.month},
                     {"Rok_zarazeni", placed_year},
                     {"Kod_zarazeni", placing_code(a.su, a.au)},
                     {"Mesic_vyrazeni", disposed},
                     {"Kod_vyrazeni", disposed == 0 ? 0 : disposal_code(a.su, a.au)},
                     {"maj_ucet_su", a.su},
                     {"maj_ucet_au", a.au},
                     {"zbytkova_hodnota", 0.0},
                     {"Ucetni_skupina", a.accountingGroup},
                     {"Odpisova_skupina", a.depreciationGroup},
                     {"Stredisko", a.centre},
                     {"Vykon", centre_output(a.centre)},
                     {"Ucetni_procento", a.ratePercent},
                     {"Mistnost", a.room},
                     {"Stroj", 0},
                     {"Vstupni_cena_danova_11", a.price},
                     {"Povyseni", raised},
                     {"Opravky_danove_11", a.depreciatedBefore},
                     {"Danova_skupina", a.depreciationGroup},
                     {"Danove_procento", a.accelerated ? 0.0 : tax_percent(a)},
                     {"Ktery_rok", a.accelerated ? a.yearsBack + 1 : 0},
                     {"Rocni_danovy_odpis", assets::annual_asset_tax_depreciation(tax)},
                     {"Rok_zvyseni_vstupni_ceny", 0}};  // an increase within the year is Povyseni
    for (int m = 1; m <= 12; ++m) {
        row.insert(QStringLiteral("vst%1").arg(m), months.prices[m - 1]);
        row.insert(QStringLiteral("odpis%1").arg(m), months.depreciation[m - 1]);
    }
    return row;
}

struct DemoSmallAsset {
    const char* name;
    int pieces;
    double price;
    int group;
};

const DemoSmallAsset small_rows[] = {
    {"Kancelářský stůl", 4, 4890, 28},       {"Kancelářská židle", 8, 2190, 28},   {"Skříň na spisy", 3, 5450, 28},
    {"Monitor 27\"", 5, 6290, 5},             {"Tiskárna laserová", 2, 7800, 5},    {"Telefon stolní", 6, 890, 902},
    {"Stolní lampa", 6, 650, 902},            {"Věšák", 4, 420, 902},               {"Konferenční stůl", 1, 18900, 28},
    {"Židle konferenční", 12, 1450, 28},      {"Projektor", 1, 15900, 5},           {"Varná konvice", 2, 790, 902},
    {"Lednice", 1, 8900, 28},                 {"Mikrovlnná trouba", 1, 2490, 28},   {"Pracovní stůl dílenský", 2, 12400, 28},
    {"Svěrák", 3, 1890, 7},                   {"Sada klíčů", 5, 2350, 7},           {"Aku vrtačka", 3, 4590, 7},
    {"Úhlová bruska", 2, 3290, 7},            {"Ponk", 1, 9800, 28},                {"Regál kovový", 10, 1990, 28},
    {"Paletový vozík", 2, 8900, 7},           {"Žebřík hliníkový", 2, 3490, 7},     {"Hasicí přístroj", 8, 1290, 902},
    {"Lékárnička", 4, 560, 902},              {"Napáječka pro skot", 12, 3800, 7},  {"Kartáč pro dobytek", 4, 24800, 7},
    {"Vidle", 10, 340, 902},                  {"Kolečko stavební", 4, 1690, 7},     {"Elektrický ohradník", 3, 6900, 7},
    {"Stůl jídelní", 2, 6400, 28},            {"Židle jídelní", 10, 990, 902},      {"Skříňka šatní", 12, 3200, 28},
    {"Lavice šatní", 4, 2100, 28},            {"Rádio dílenské", 1, 1890, 5},       {"Tablet", 2, 8990, 5},
    {"Externí disk", 3, 2790, 5},             {"Skartovačka", 1, 3990, 5},          {"Nástěnka", 3, 890, 902},
    {"Trezor", 1, 14500, 28},
};

void add_code_lists(store::Database& db) {
    const char* const rooms[] = {"Kancelář", "Dílna", "Sklad", "Kravín", "Strojovna", "Zasedací místnost"};
    for (int i = 0; i < 6; ++i) save_code_entry(db, CodeListKind::Rooms, {0, i + 1, QString::fromUtf8(rooms[i])});
    const char* const persons[] = {"Novák Jan", "Svobodová Eva", "Dvořák Petr", "Černá Marie"};
    for (int i = 0; i < 4; ++i) save_code_entry(db, CodeListKind::Persons, {0, i + 1, QString::fromUtf8(persons[i])});
    const std::pair<int, const char*> groups[] = {
        {5, "Výpočetní technika"}, {7, "Nářadí"}, {28, "Nábytek a vybavení"}, {902, "Drobné do 1 000 Kč"}};
    for (const auto& [number, name] : groups) save_code_entry(db, CodeListKind::Groups, {0, number, QString::fromUtf8(name)});
}

// The accumulated depreciation account of an asset account: 081 of buildings, 082 of movables.
int depreciation_account(int su) {
    return su == 21 ? 81 : 82;
}

void insert_rule(store::Database& db, int code, int u1, int u2, int u3, int u4, int u5, int u6, const char* value) {
    db.insert(assets::posting_rules_table, {{"Kod", code}, {"U1", u1}, {"U2", u2}, {"U3", u3}, {"U4", u4}, {"U5", u5},
                                            {"U6", u6}, {"U7", 0}, {"U8", 0}, {"Jaka_hodnota", QString::fromUtf8(value)}});
}

void add_posting_rules(store::Database& db) {
    // Each asset account has a placing code of its own, so the price lands on the account and
    // analytic the register keeps: placed from acquisition (042), which the received invoice
    // debited. A disposal by liquidation writes the price off against the accumulated
    // depreciation and the net value into costs (551).
    QList<std::pair<int, int>> accounts;
    for (const DemoRegisterAsset& a : register_rows)
        if (!accounts.contains(std::pair{a.su, a.au})) accounts << std::pair{a.su, a.au};
    for (const auto& [su, au] : accounts) {
        insert_rule(db, placing_code(su, au), su, au, 0, 0, 42, 0, "POŘ");
        insert_rule(db, disposal_code(su, au), depreciation_account(su), 0, 0, 0, su, au, "POŘ");
        insert_rule(db, disposal_code(su, au), 551, 0, 0, 0, depreciation_account(su), 0, "ZŮST");
    }
    // Each accounting group depreciates into costs (551, the asset's own centre and output)
    // against its accumulated depreciation.
    for (const int group : {11, 12, 13, 21, 22, 23, 24, 25, 26})
        insert_rule(db, group, 551, 0, -1, -1, group < 20 ? 81 : 82, 0, "POŘ");
}

} // namespace

void fill_demo_assets(const QString& firm_folder, int year) {
    const QString folder = resolve_path(firm_folder + QStringLiteral("/Inv_maj"));
    require_private_folder(folder);
    store::Database db(folder);
    if (!db.tableExists(assets::register_table) || db.scalar(QStringLiteral("SELECT COUNT(*) FROM Daz")).toInt() == 0) {
        assets::create_missing_asset_tables(db);
        {
            table_upgrade::UpgradeReport report;
            table_upgrade::UpgradeFolder upgraded(folder, report);
            table_upgrade::upgrade_assets(upgraded);
        }
        db.transaction([&] {
            add_code_lists(db);
            add_posting_rules(db);
            for (const DemoRegisterAsset& a : register_rows) {
                const QString number = QString::fromLatin1(a.number);
                const int disposed = number == QLatin1String("2014") ? 5 : 0;
                const double raised = number == QLatin1String("2003") ? 450000 : 0;
                db.insert(assets::register_table, register_row(a, year, disposed, raised, 4));
            }
            int n = 0;
            for (const DemoSmallAsset& s : small_rows) {
                assets::SmallAsset item;
                item.number = QString::number(5001 + n);
                item.name = QString::fromUtf8(s.name);
                item.pieces = s.pieces;
                item.price = s.price;
                item.group = s.group;
                item.room = n % 6 + 1;
                item.person = n % 4 + 1;
                item.centre = item.room == 4 ? 3 : (item.room == 2 || item.room == 5 ? 2 : 1);
                item.month = n % 12 + 1;
                item.year = year - n % 5;
                item.accountSu = 28;
                item.accountAu = 1;
                assets::save_small_asset(db, item);
                ++n;
            }
        });
        // A broken chair, disposed of in February.
        const qint64 chairs = db.scalar(QStringLiteral("SELECT Pocitadlo FROM Dhim WHERE Cislo = '5002'")).toLongLong();
        assets::dispose_small_asset(db, chairs, {2, 2, 14, QStringLiteral("poškozené, neopravitelné")});
    }
}

} // namespace morvel::demo
