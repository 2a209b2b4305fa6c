#include "demo/livestock/demo_herd.h"

#include "demo/ledger/demo_code_lists.h"
#include "livestock/core/code_lists/code_list_rows.h"
#include "livestock/core/posting/posting_rules.h"
#include "livestock/core/records/animal_rows.h"
#include "livestock/core/records/movement_entry_start.h"
#include "livestock/core/records/record_writer.h"
#include "livestock/core/values/animal_depreciation.h"
#include "livestock/core/control/livestock_control_record.h"
#include "livestock/core/tables/livestock_tables.h"
#include "platform/path_resolver.h"
#include "platform/private_files.h"
#include "platform/store/database.h"
#include "platform/store/record.h"

#include <QDate>
#include <QDir>

namespace morvel::demo {

namespace {

using namespace morvel::livestock;

struct DemoMovement {
    int number;
    const char* name;
    int register_code;
    int price_offer;
};

const DemoMovement kMovements[] = {
    {1, "narození", 1, 2},   {2, "nákup", 2, 0},        {20, "přírůstek hmotnosti", 0, 3},
    {21, "povýšení hodnoty", 0, 0}, {51, "prodej", 51, 1}, {52, "úhyn", 52, 1}, {53, "porážka", 53, 1},
};

// Categories: number, name, price unit, record kind, register, rules, accounts and prices.
struct DemoCategory {
    int number;
    const char* name;
    int price_unit = 0;
    int record_kind = 0;
    bool in_register = false;
    const char* movements = "";
    const char* transfers = "";
    const char* stables = "";
    const char* centres = "";
    int analytic = 0;
    double rearing = 0, gain = 0;
};

const DemoCategory kCategories[] = {
    {100, "Skot"},
    {101, "Telata do 6 měsíců", PerPiece, ItemRecords, true, "01,02,20,48,49,51,52,98,99", "102,104", "01-02",
     "01-02:10", 1, 3500, 42},
    {102, "Jalovice", PerPiece, ItemRecords, true, "02,20,48,49,51,52,98,99", "103", "02-03", "02-03:10", 2, 0, 38},
    {103, "Krávy základního stáda", PerPiece, ItemRecordsWithAssets, true, "02,21,48,49,51,52,53,98,99", "", "01",
     "01:10", 3},
    {104, "Býci ve výkrmu", PerKilogram, ItemRecords, true, "02,20,48,49,51,53,98,99", "", "03", "03:10", 4, 0, 45},
    {200, "Prasata"},
    {201, "Selata", PerKilogram, GroupRecords, true, "01,20,49,52,99", "202", "04", "04:20", 11, 600, 52},
    {202, "Prasata ve výkrmu", PerKilogram, GroupRecords, true, "02,20,49,51,52,53", "", "04", "04:20", 12, 0, 36},
    {210, "Prasnice", PerPiece, GroupRecords, true, "02,51,52,53", "", "04", "04:20", 13},
};

struct DemoStable {
    int number;
    const char* name;
    double register_number;
    const char* pig_mark;
};

const DemoStable kStables[] = {{1, "Kravín Lhota", 6123456701, ""},
                               {2, "Teletník", 6123456702, ""},
                               {3, "Odchovna a výkrmna", 6123456703, ""},
                               {4, "Vepřín Na Kopci", 6123456704, "LH01"}};

// Each with its number in the central register: an 8-digit holding and a 2-digit stable, as the
// stable register reads it.
const struct {
    double register_number;
    const char* name;
} kPartners[] = {{5100101101, "Zemědělské družstvo Lhota"}, {6300217801, "Jatka Polná s.r.o."},
                 {6100342402, "Chov skotu Vysočina a.s."}, {5200456601, "Ozeman Josef"},
                 {6100580301, "Výkup zvířat Jihlava"}, {6200931001, "Asanační podnik Jihlava"}};
constexpr double kSlaughterhouse = 6300217801;  // where the January cow goes
constexpr double kRenderingPlant = 6200931001;  // a death is reported with the plant that took the carcass

// The holdings' numbers in the ledger's address book.
const struct {
    double register_number;
    int address;
} kPartnerAddresses[] = {{5100101101, 10}, {6100580301, 60}, {6300217801, 70}};

int address_of(double register_number) {
    for (const auto& p : kPartnerAddresses)
        if (p.register_number == register_number) return p.address;
    return 0;
}

void add_codes(store::Database& db) {
    for (const DemoMovement& m : kMovements) {
        MovementType row{0, m.number, QString::fromUtf8(m.name), m.register_code, true, m.number != 21, m.price_offer};
        save_movement_type(db, row);
    }
    for (const DemoCategory& d : kCategories) {
        Category c;
        c.number = d.number;
        c.name = QString::fromUtf8(d.name);
        if (!c.is_group_header()) {
            c.synthetic_account = d.record_kind == ItemRecordsWithAssets ? 26 : 124;
            c.analytic_account = d.analytic;
            c.output = d.number < 200 ? demo_cattle_output : demo_pig_output;
            c.price_unit = d.price_unit;
            c.record_kind = d.record_kind;
            c.in_register = d.in_register;
            c.permitted_movements = QString::fromLatin1(d.movements);
            c.permitted_transfers = QString::fromLatin1(d.transfers);
            c.permitted_stables = QString::fromLatin1(d.stables);
            c.stable_centres = QString::fromLatin1(d.centres);
            c.rearing_price = d.rearing;
            c.gain_price = d.gain;
        }
        if (c.record_kind == ItemRecordsWithAssets) {
            c.accounting_group = 1;
            c.depreciation_group = 1;
            c.accounting_percent = 25;
            c.classification = QStringLiteral("01.21.10");
            c.tax_group = 1;
            c.tax_percent = 20;
        }
        save_category(db, c);
    }
    for (const DemoStable& s : kStables) {
        Stable row{0, s.number, QString::fromUtf8(s.name), s.register_number, QString::fromLatin1(s.pig_mark)};
        save_stable(db, row);
    }
    for (const auto& partner : kPartners) {
        Partner p{0, partner.register_number, QString::fromUtf8(partner.name)};
        save_partner(db, p);
    }
}

// The entry stamp of an opening balance: 1 January of the year at midnight, then its sequence.
QString opening_stamp(int year, int sequence) {
    return QStringLiteral("%1").arg(year % 100, 2, 10, QLatin1Char('0')) + QStringLiteral("0101000000") +
           QStringLiteral("%1").arg(sequence % 1000, 3, 10, QLatin1Char('0'));
}

// A Czech ear tag as the register reports use it: "CZ" dropped, nine digits of the animal.
double ear_tag(int n) { return 320000000000.0 + 100000.0 * 613 + 7 * n; }

void add_opening_cattle(store::Database& db, int year) {
    // 60 calves, 50 heifers, 70 cows and 20 fattening bulls on 1 January.
    struct Herd {
        int category, stable, count, kg, first_year;
        double value, asset;
    };
    const Herd herds[] = {{101, 2, 60, 120, year - 1, 9500, 0},
                          {102, 3, 50, 380, year - 2, 24000, 0},
                          {103, 1, 70, 620, year - 6, 0, 38000},
                          {104, 3, 20, 450, year - 2, 19500, 0}};
    int animal = 1;
    for (const Herd& h : herds) {
        for (int i = 0; i < h.count; ++i, ++animal) {
            const int month = 1 + (animal * 5) % 12, day = 1 + (animal * 7) % 28;
            const QDate entered(h.first_year + (h.category == 103 ? i % 5 : 0), month, day);
            const int kg = h.kg + (animal * 13) % 60;
            const double asset = h.asset > 0 ? h.asset + 500 * (i % 7) : 0;
            const double depreciated = asset > 0 ? asset * 0.25 * (year - entered.year()) : 0;
            db.exec(QStringLiteral("INSERT INTO Zvi_pol (Kategorie, Staj, Inv_cislo, Datum_zarazeni, Pohyb_zar, Doklad_zar, "
                                   "mesic_zuctovani_zar, Text_zar, kcs_0, opravky_0, kg_0, koruny_0, Radek1, Plemeno, "
                                   "Datum_narozeni, Datum_Zapisu_zar) VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {h.category, h.stable, ear_tag(animal), entered, 1, 900 + animal,
                     QStringLiteral("počáteční stav"), asset, std::min(depreciated, asset), kg,
                     asset > 0 ? QVariant() : QVariant(h.value + 10 * (i % 9)),
                     asset > 0 ? QStringLiteral("Datum původního zařazení do stáda: %1/%2")
                                     .arg(month, 2, 10, QLatin1Char('0'))
                                     .arg(entered.year())
                               : QString(),
                     i % 3 == 0 ? QStringLiteral("C") : QStringLiteral("H"), entered,
                     opening_stamp(year, animal)});
        }
    }
}

// The breeding herd's year as its opening balances give it: the schedule from January and the
// year's tax depreciation, with the tax written off as fast as the accounts.
void depreciate_opening_cows(store::Database& db) {
    const QList<store::Record> cows = db.query(QStringLiteral(
        "SELECT p.Pocitadlo, p.kcs_0, p.opravky_0, k.Cislo FROM Zvi_pol p JOIN Kateg k ON k.Cislo = p.Kategorie "
        "WHERE k.Jaka_evidence = 3")).all();
    for (const Category& category : read_categories(db)) {
        if (category.record_kind != ItemRecordsWithAssets) continue;
        for (const store::Record& cow : cows) {
            if (cow.integer(QStringLiteral("Cislo")) != category.number) continue;
            AnimalDepreciationBasis basis;
            basis.parameters = asset_parameters(category);
            basis.value = basis.tax_entry_price = cow.number(QStringLiteral("kcs_0"));
            basis.accumulated = basis.tax_accumulated = cow.number(QStringLiteral("opravky_0"));
            QVariantHash fields = animal_depreciation_fields(basis);
            fields.insert(QStringLiteral("Opravky_danove_11"), basis.tax_accumulated);
            update_animal_row(db, cow.value(QStringLiteral("Pocitadlo")).toLongLong(), fields);
        }
    }
}

void add_opening_pigs(store::Database& db, int year) {
    struct Group {
        int category, pieces;
        double kg, price;
    };
    const Group groups[] = {{201, 180, 1980, 58}, {202, 420, 25200, 36}, {210, 36, 0, 14500}};
    int document = 1;
    for (const Group& g : groups) {
        const double amount = g.kg > 0 ? g.kg * g.price : g.pieces * g.price;
        db.exec(QStringLiteral("INSERT INTO Zvi_hrom (Kategorie, Staj, Pohyb, Doklad, Datum_pohybu, Ksp, Kgp, Cenap, Kcsp, "
                               "Text, mesic_zuctovani, Datum_Zapisu) VALUES (?, 4, 1, ?, ?, ?, ?, ?, ?, ?, 0, ?)"),
                {g.category, document, QDate(year, 1, 1), g.pieces, g.kg, g.price, amount,
                 QStringLiteral("počáteční stav"), opening_stamp(year, document)});
        ++document;
    }
}

// Posting rules for every movement the categories permit: the category's own account against the
// change of animal stock 584 on its stable's centre and output, purchases against the internal
// clearing 395 that the supplier's invoice (booked with its VAT and supplier) clears,
// moves and transfers one-sided on the category's account (the arriving side balances the leaving
// one); the breeding herd on 026 with its depreciation 551/086 and a removal in two rules, the
// acquisition value off 026 onto 086 and the residual value onto 541.
std::array<int, 8> pair_of(std::array<int, 4> debit, std::array<int, 4> credit) {
    return {debit[0], debit[1], debit[2], debit[3], credit[0], credit[1], credit[2], credit[3]};
}

void add_posting_rules(store::Database& db) {
    const auto rule = [&db](int category, int movement, std::array<int, 8> accounts, int value = 0, bool units = false) {
        LivestockPostingRule r;
        r.category = category;
        r.movement = movement;
        r.accounts = accounts;
        r.value_kind = value;
        r.natural_units = units;
        save_livestock_posting_rule(db, r);
    };
    for (const DemoCategory& d : kCategories) {
        if (d.number % 100 == 0) continue;
        const bool asset = d.record_kind == ItemRecordsWithAssets;
        const int own = asset ? 26 : 124;
        const QStringList movements = QString::fromLatin1(d.movements).split(QLatin1Char(','));
        for (const QString& text : movements) {
            const int m = text.toInt();
            const std::array<int, 4> mine{own, -1, 0, 0}, change{584, 0, -1, -1}, none{0, 0, 0, 0};
            if (m == 2) {
                rule(d.number, m, pair_of(mine, {animal_purchase_clearing, 0, 0, 0}), asset ? 1 : 0);
            } else if (m == 48 || m == 49) {
                rule(d.number, m, pair_of(mine, none), asset ? 1 : 0);
            } else if (m == 98 || m == 99) {
                rule(d.number, m, pair_of(none, mine), asset ? 1 : 0);
            } else if (m > 50 && asset) {
                rule(d.number, m, pair_of({86, -1, 0, 0}, mine), 1);
                rule(d.number, m, pair_of({541, 0, -1, -1}, {86, -1, 0, 0}), 2);
            } else if (m > 50) {
                rule(d.number, m, pair_of(change, mine), 0, true);
            } else {
                rule(d.number, m, pair_of(mine, change), asset ? 1 : 0, true);
            }
        }
        if (asset) rule(d.number, depreciation_rule_movement, pair_of({551, 0, -1, -1}, {86, -1, 0, 0}));
    }
}

// January of the pig groups entered as the entry window enters them: piglets born and fallen,
// fattening pigs bought, sold and gaining weight, two sows bought; the youngest cow of the breeding
// herd sold, with value left to post.
void add_january_movements(store::Database& db, int year) {
    LivestockCodeLists lists;
    lists.load(db);
    RecordWriter writer(db, lists, 1, year);
    load_entry_stock(db, lists, 1, writer.stock(), writer.herd_numbers());
    struct Entry {
        int day, movement, category, document, pieces;
        double kg, price;
        const char* text;
        double partner;  // the holding the pigs come from or go to, for the stable register
    };
    const Entry entries[] = {{8, 1, 201, 101, 96, 144, 58, "vrh leden", 0},
                             {12, 2, 202, 102, 40, 1200, 34, "nákup ZD Lhota", 5100101101},
                             {18, 51, 202, 103, 60, 6600, 36, "prodej jatka Polná", kSlaughterhouse},
                             {20, 52, 201, 104, 4, 20, 58, "úhyn", kRenderingPlant},
                             {25, 2, 210, 105, 2, 0, 15000, "nákup prasnic", 6100580301},
                             {31, 20, 202, 106, 0, 3200, 36, "přírůstek leden", 0}};
    writer.write_action([&] {
        for (const Entry& e : entries) {
            writer.choose(e.category, 4);
            const double quantity = lists.price_unit(e.category) == PerKilogram ? e.kg : e.pieces;
            writer.write_group_movement({DateValue::fromYmd(year, 1, e.day), e.movement, e.category, e.document,
                                         e.pieces, e.kg, e.price, quantity * e.price, QString::fromUtf8(e.text), 4, e.partner});
        }
        const store::Record cow = db.query(QStringLiteral("SELECT Pocitadlo, Inv_cislo FROM Zvi_pol WHERE Kategorie = 103 "
                                                          "ORDER BY Datum_zarazeni DESC, Pocitadlo LIMIT 1"))
                                      .all()
                                      .value(0);
        writer.choose(103, 1);
        writer.remove_animal({cow.value(QStringLiteral("Pocitadlo")).toLongLong(), cow.number(QStringLiteral("Inv_cislo")),
                              103, 1, 51, DateValue::fromYmd(year, 1, 22), 107, QStringLiteral("prodej"), kSlaughterhouse});
    });
}

} // namespace

QList<DemoHerdPurchase> demo_herd_purchases(const QString& firm_folder) {
    QList<DemoHerdPurchase> purchases;
    const QString folder = find_entry(firm_folder, QStringLiteral("Zodoziv"));
    if (folder.isEmpty()) return purchases;
    store::Database db(folder);
    if (!db.tableExists(QStringLiteral("Zvi_hrom"))) return purchases;
    store::Query q = db.query(QStringLiteral("SELECT Datum_pohybu, Kcsp, odkud_kam, Text FROM Zvi_hrom WHERE Pohyb = 2 AND "
                                             "COALESCE(mesic_zuctovani, 0) <> 0 ORDER BY Pocitadlo"));
    while (q.next())
        purchases << DemoHerdPurchase{q.value(0).toDate(), q.value(1).toDouble(), address_of(q.value(2).toDouble()),
                                      q.value(3).toString()};
    return purchases;
}

void fill_demo_herd(const QString& firm_folder, int year, const QString& install_root) {
    const QString folder = firm_folder + QStringLiteral("/Zodoziv");
    require_private_folder(folder);
    store::Database db(resolve_path(folder));
    create_missing_livestock_tables(db);
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM Kateg")).toInt() > 0) {
        // A farm laid out before the posting existed gets its rules and, while nothing was entered
        // after the opening balances, its January.
        db.transaction([&] {
            if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM Predpis")).toInt() == 0) add_posting_rules(db);
            const bool entered =
                db.scalar(QStringLiteral("SELECT COUNT(*) FROM Zvi_hrom WHERE COALESCE(mesic_zuctovani, 0) <> 0")).toInt() +
                    db.scalar(QStringLiteral("SELECT COUNT(*) FROM Zvi_pol WHERE COALESCE(mesic_zuctovani_zar, 0) <> 0 "
                                             "OR COALESCE(mesic_zuctovani_vyr, 0) <> 0"))
                        .toInt() >
                0;
            if (!entered) add_january_movements(db, year);
        });
        return;
    }

    LivestockControlRecord control = LivestockControlRecord::defaults(install_root);
    control.gain_movement = 20;
    control.increase_movement = 21;
    control.cattle_category_from = QStringLiteral("101");
    control.cattle_category_to = QStringLiteral("104");
    control.cattle_birth_movement1 = QStringLiteral("01");
    control.cattle_birth_movement2 = QStringLiteral("01");
    control.pig_category_from = QStringLiteral("201");
    control.pig_category_to = QStringLiteral("210");
    control.pig_sows_category = QStringLiteral("210");
    // Every row or none: a founding stopped half-way is filled again at the next start.
    db.transaction([&] {
        add_codes(db);
        add_opening_cattle(db, year);
        depreciate_opening_cows(db);
        add_opening_pigs(db, year);
        add_posting_rules(db);
        add_january_movements(db, year);
    });
    control.save(livestock_control_path(folder));
}

} // namespace morvel::demo
