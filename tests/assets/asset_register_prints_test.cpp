/*
 * Tests the printed outputs of an asset register: which assets a filter chooses, how they are
 * sorted and grouped, and what the lists, tax list, plan, cards and listings print. Most tests
 * build a Register, a fresh database with five small assets, and pass a filter to select_assets
 * for the year 2026. The chosen assets then go to a function that makes data sources, and the
 * report is rendered to plain text in which cells stand between bars. Expected totals come mostly
 * from SQL sums over the same table, so a print is checked against the stored rows. The last test
 * drives the same path through the window with keys and clicks.
 */
#include "assets/core/prints/asset_history_print.h"
#include "assets/core/prints/asset_lists_print.h"
#include "assets/core/prints/asset_print_parts.h"
#include "assets/core/prints/asset_print_selection.h"
#include "assets/core/prints/asset_tax_prints.h"
#include "assets/core/tables/asset_tables.h"
#include "assets/windows/asset_prints_window.h"
#include "assets_install.h"
#include "printed_text.h"
#include "ledger/core/firm/firm_setup.h"
#include "platform/report/report_document.h"
#include "platform/store/database.h"
#include "shared/core/action_error.h"
#include "shared/ui_helpers.h"
#include "support/checkout_paths.h"
#include "support/preview_text.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::assets;

namespace {

// Plain input for one register row, filled by position, so the order of the fields matters to the
// braces in Register. The defaults describe an asset placed in January 2020 and never disposed;
// disposal 0 means still held.
struct Asset {
    const char* number;
    int group;            // accounting group
    int centre;
    double price;         // all year
    double accumulated;   // at 1 January
    double monthly;       // every month
    int placedMonth = 1, placedYear = 2020, disposal = 0;
    // Extra columns by name for a test that needs one the struct lacks, such as Skp.
    QVariantHash more = {};
};

// Writes the row straight into the table without computing anything. The months are therefore not
// adjusted to placing or disposal: asset 12, placed in March, still has 500 in January, and asset
// 13 keeps its 250 after July. Sums expected from the table depend on this.
qint64 add(store::Database& db, const Asset& a) {
    QVariantHash row{{"Inv_cislo", a.number},        {"Nazev", QStringLiteral("Majetek %1").arg(a.number)},
                     {"Ucetni_skupina", a.group},    {"Stredisko", a.centre},
                     {"Vstupni_cena_ucetni_11", a.price}, {"Opravky_ucetni_11", a.accumulated},
                     {"Mesic_zarazeni", a.placedMonth}, {"Rok_zarazeni", a.placedYear},
                     {"Mesic_vyrazeni", a.disposal},  {"Ucetni_procento", 10}};
    for (int m = 1; m <= 12; ++m) {
        row.insert(QStringLiteral("vst%1").arg(m), a.price);
        row.insert(QStringLiteral("odpis%1").arg(m), a.monthly);
    }
    // Comes last because insert replaces an existing key, so an entry in more wins over the
    // columns set above.
    for (auto it = a.more.begin(); it != a.more.end(); ++it) row.insert(it.key(), it.value());
    return db.insert(register_table, row);
}

// Fills only the first of the sort and sum fields; the rest stay as the filter's defaults.
AssetPrintFilter sorted_and_summed(const QString& sort, const QString& sum) {
    AssetPrintFilter f;
    f.sortBy[0] = sort;
    f.sumBy[0] = sum;
    return f;
}

// Keeps the order of the selection, so a comparison with the result checks the sorting as well as
// the choice.
QStringList numbers(const QList<AssetAtMonth>& assets) {
    QStringList out;
    for (const AssetAtMonth& a : assets) out << a.text("Inv_cislo");
    return out;
}

QString amount(double x) { return print_amount(x); }

// The members are initialised in the order they are declared: the session is opened from install
// and db refers into the session, so they can't be reordered. The five assets differ in one trait
// each where possible, and the tests count on their exact numbers.
struct Register {
    test::AssetsInstall install;
    AssetSession session = install.open();
    store::Database& db = session.database();
    ledger::FirmSetup firm;
    Register() {
        firm.adr1 = "Statek Lhota";
        add(db, {"10", 3, 2, 120000, 20000, 1000});
        add(db, {"11", 1, 1, 50000, 50000, 0});                          // written off
        add(db, {"12", 3, 1, 80000, 0, 500, 3, 2026});                    // placed in March
        add(db, {"13", 1, 2, 30000, 6000, 250, 1, 2019, 7});              // disposed in July
        add(db, {"14", 2, 1, 9000, 0, 90, 1, 2026, 5});                   // placed and disposed this year
    }
    // The expression and the condition are pasted into the SQL as they are, so both must be valid
    // SQL over columns of Daz. With no matching row SUM gives NULL, which reads as 0.
    double sum(const QString& expression, const QString& where = "1 = 1") {
        return db.scalar(QStringLiteral("SELECT SUM(%1) FROM Daz WHERE %2").arg(expression, where)).toDouble();
    }
};

} // namespace

// Runs the three text functions over one table of filters, then checks the search for a repeated
// sort field, which works on the typed texts.
TEST(AssetPrintTexts, RestrictionSortAndSubtotalTextsFollowTheFields) {
    struct Case {
        const char* what;
        std::function<void(AssetPrintFilter&)> set;
        const char* restriction;
        const char* sort;
        const char* sums;
    };
    const Case cases[] = {
        {"nothing typed", [](AssetPrintFilter&) {}, "BEZ  OMEZENÍ", "NETŘÍDĚNO", "BEZ  SOUČTŮ"},
        {"number, a range with one end, flags",
         [](AssetPrintFilter& f) {
             // A range with one typed end is printed with the other end filled in: the centre from
             // 3 reads "3 až 99", the price up to 1500,5 reads "0 až 1500,5".
             f.number = "A-";
             f.range(AssetRange::Centre).from = "3";
             f.range(AssetRange::Price).to = "1500,5";
             f.writtenOff = WrittenOff::WrittenOff;
             f.depreciated = DepreciatedInYear::NotDepreciated;
         },
         "OMEZENÍ:  inv.č. obsahuje A-,  střed. 3 až 99,  vstup.cena 0 až 1500,5,  jen odepsané   jen neodepisované",
         "NETŘÍDĚNO", "BEZ  SOUČTŮ"},
        {"SKP and accounts with their blank bounds",
         [](AssetPrintFilter& f) {
             // Blank ends differ by field. The SKP has an empty lower end, which leaves two spaces
             // before "až", while the monthly depreciation starts at -99999999 because it may be
             // negative.
             f.range(AssetRange::Skp).to = "500";
             f.range(AssetRange::MonthDepreciation).to = "10";
             f.range(AssetRange::AccountAu).from = "5";
         },
         "OMEZENÍ:  SKP  až 500,  měs.odpis -99999999 až 10,  maj. účet AU 5 až 9999", "NETŘÍDĚNO", "BEZ  SOUČTŮ"},
        {"sort 3, blank, 5 and sums blank, 3, blank",
         [](AssetPrintFilter& f) {
             // A blank sort field between two filled ones keeps its separator, hence the doubled
             // dash. The sums skip a blank field together with its separator.
             f.sortBy = {"3", "", "5"};
             f.sumBy = {"", "3", ""};
         },
         "BEZ  OMEZENÍ", "TŘÍDĚNO:  účetní skupina  -   -středisko", "SOUČTY  ZA:  účetní skupina"},
        {"rate code reads differently in the sums; no code stands for none",
         [](AssetPrintFilter& f) {
             // Code 15 has no sort text and leaves only the separator behind it. In the sums 0 is
             // skipped like a blank, so 9 and 14 are joined by a single dash.
             f.sortBy = {"9", "15", ""};
             f.sumBy = {"9", "0", "14"};
         },
         "BEZ  OMEZENÍ", "TŘÍDĚNO:  % účet. odpisů  - ", "SOUČTY  ZA:  procento účet.odpisů  -  rok zařazení"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AssetPrintFilter f;
        c.set(f);
        EXPECT_EQ(asset_restriction_text(f), QString::fromUtf8(c.restriction));
        EXPECT_EQ(asset_sort_text(f), QString::fromUtf8(c.sort));
        EXPECT_EQ(asset_sum_text(f), QString::fromUtf8(c.sums));
    }
    AssetPrintFilter repeated;
    repeated.sortBy = {"3", "3", ""};
    EXPECT_EQ(repeated_asset_sort_field(repeated), "V políčku 1 a 2 je zadaná stejná položka\r\npro třídění - nepřípustné.");
    // The fields are compared as text: 3 and 03 count as different, so the pair reported here is 2
    // and 3. The next case, with 3 and 03 alone, reports nothing.
    repeated.sortBy = {"3", "03", "03"};
    EXPECT_EQ(repeated_asset_sort_field(repeated), "V políčku 2 a 3 je zadaná stejná položka\r\npro třídění - nepřípustné.");
    repeated.sortBy = {"3", "03", ""};
    EXPECT_TRUE(repeated_asset_sort_field(repeated).isEmpty());
    // A lone minus sign is not a number, so making the restriction text stops with an ActionError
    // instead of printing it.
    repeated.range(AssetRange::MonthDepreciation).from = "-";
    EXPECT_THROW(asset_restriction_text(repeated), ActionError);
}

// The same filter object is narrowed step by step, so each expectation includes the settings made
// before it until f is reset.
TEST(AssetPrintSelection, TheMonthAndTheRestrictionsChooseTheAssets) {
    Register r;
    const auto chosen = [&r](const AssetPrintFilter& f) { return numbers(select_assets(r.db, f, 2026).assets); };
    AssetPrintFilter f;
    // Without a month set the result is the state at the year's end: 13 and 14 are disposed by
    // then and 12 has been placed.
    EXPECT_EQ(chosen(f), (QStringList{"10", "11", "12"}));
    f.month = 2;  // before the placing in March, before both disposals
    EXPECT_EQ(chosen(f), (QStringList{"10", "11", "13", "14"}));
    f.month = 6;  // the July disposal is still held, the May one not
    EXPECT_EQ(chosen(f), (QStringList{"10", "11", "12", "13"}));
    // Asset 11 is the one whose accumulated 50 000 equals its price.
    f.writtenOff = WrittenOff::WrittenOff;
    EXPECT_EQ(chosen(f), (QStringList{"11"}));
    // The assets left at June, 10, 12 and 13, are all depreciated monthly, so asking for those
    // that are not gives an empty list.
    f.writtenOff = WrittenOff::NotWrittenOff;
    f.depreciated = DepreciatedInYear::NotDepreciated;
    EXPECT_EQ(chosen(f), QStringList{});
    f.depreciated = DepreciatedInYear::Depreciated;
    // A bound within 0.001 passes a decimal range: the net value of asset 10 at June is 94 000.
    f.range(AssetRange::NetValue).from = "94000,0005";
    // The net value is 120 000 - 20 000 - 6 * 1 000 = 94 000. Assets 12 and 13 can't pass, since
    // even their prices are lower.
    EXPECT_EQ(chosen(f), (QStringList{"10"}));
    // The reset also takes the month back to its default. Centre 2 holds assets 10 and 13, but 13
    // was disposed in July and drops out.
    f = {};
    f.range(AssetRange::Centre).from = "2";
    EXPECT_EQ(chosen(f), (QStringList{"10"}));

    // Two numbers that differ only in case show that the number filter distinguishes case: "A-"
    // must not find a-1.
    add(r.db, {"A-1", 1, 1, 1000, 0, 0});
    add(r.db, {"a-1", 1, 1, 1000, 0, 0});
    add(r.db, {"HUGE", 1, 1, 200000000000.0, 0, 0});
    // A small "a" comes after the underscore in character order, so this SKP lies beyond the blank
    // upper bound.
    add(r.db, {"SKP", 1, 1, 1000, 0, 0, 1, 2020, 0, {{"Skp", "a"}}});
    f = {};
    f.number = "A-";
    EXPECT_EQ(chosen(f), (QStringList{"A-1"}));
    f = {};
    // The blank bounds still hold: a price past 99 999 999 999,99 and an SKP after "__________".
    EXPECT_FALSE(chosen(f).contains("HUGE"));
    EXPECT_FALSE(chosen(f).contains("SKP"));
}

// The sort codes order the assets, while the sum codes only give them their group keys. The two
// are set separately here to show that one doesn't affect the other.
TEST(AssetPrintSelection, SortAndGroupKeysFollowTheCodes) {
    Register r;
    AssetPrintFilter f = sorted_and_summed("5", "3");
    f.sortBy[1] = "1";
    f.month = 1;
    const AssetSelection s = select_assets(r.db, f, 2026);
    // In January asset 12 is not yet placed. Centre 1 comes first with 11 and 14, then centre 2
    // with 10 and 13; the second sort field orders the numbers within a centre.
    EXPECT_EQ(numbers(s.assets), (QStringList{"11", "14", "10", "13"}));
    QStringList keys;
    for (const AssetAtMonth& a : s.assets) keys << a.keys[0];
    // The keys are the accounting groups of 11, 14, 10 and 13, padded to two digits. Group 01
    // appears at both ends because the sort is by centre, so groups stay together only when the
    // sort matches the sum.
    EXPECT_EQ(keys, (QStringList{"01", "02", "03", "01"}));
    add(r.db, {"1234567890123456789", 1, 1, 10, 0, 0});
    f.sumBy[0] = "1";
    f.number = "12345";
    // A key taken from the asset number is cut to its first 15 characters.
    EXPECT_EQ(select_assets(r.db, f, 2026).assets.value(0).keys[0], "123456789012345");
    // A stopped pass gives nothing.
    const AssetSelection stopped = select_assets(r.db, {}, 2026, [](int read, int) { return read < 2; });
    EXPECT_TRUE(stopped.interrupted);
    EXPECT_TRUE(stopped.assets.isEmpty());
}

// Sort and sum both use the accounting group, which keeps the members of a group next to each
// other. The three kinds of list must then agree on the same totals.
TEST(AssetLists, TotalsEqualTheRegistersSumsAndSubtotalsFollowTheGroups) {
    Register r;
    AssetPrintFilter f = sorted_and_summed("3", "3");
    f.month = 6;
    const QList<AssetAtMonth> assets = select_assets(r.db, f, 2026).assets;
    // Held at the end of June: 10, 11, 12 and 13.
    const QString held = "Inv_cislo IN ('10', '11', '12', '13')";
    // The price is 120 000 + 50 000 + 80 000 + 30 000 = 280 000 and the month's depreciation 1 000
    // + 0 + 500 + 250 = 1 750.
    const double price = r.sum("vst6", held), month = r.sum("odpis6", held);
    // The accumulated amount is the state at 1 January plus six months: 76 000 + 6 * 1 750 = 86
    // 500, which leaves a net value of 193 500. Asset 12 counts with six months too, as its row is
    // filled from January.
    const double accumulated = r.sum("Opravky_ucetni_11 + 6 * odpis1", held);
    for (AssetListKind kind : {AssetListKind::Wide, AssetListKind::Narrow, AssetListKind::Summary}) {
        SCOPED_TRACE(int(kind));
        const QString text = test::printed_text(asset_list_report(kind, f), asset_list_sources(assets, kind, f, r.firm, 2026));
        // Cuts the text from the last row that counts four items, so an amount printed in a
        // subtotal above can't satisfy the checks on the grand total.
        const QString total = text.mid(text.lastIndexOf(kind == AssetListKind::Summary ? "|4|" : "Počet položek: 4"));
        for (double x : {price, month, accumulated, price - accumulated})
            EXPECT_TRUE(total.contains('|' + amount(x) + '|')) << amount(x).toStdString() << " in " << total.toStdString();
        if (kind != AssetListKind::Summary) {
            EXPECT_TRUE(total.contains('|' + amount(r.sum("6 * odpis1", held)) + '|'));
            // The four held assets fall into two groups: 11 and 13 in group 1, 10 and 12 in group
            // 3. Asset 14, alone in group 2, is gone since May.
            EXPECT_EQ(text.count("Součet za účetní skupinu:"), 2);
            EXPECT_TRUE(text.contains("DLOUHODOBÝ  MAJETEK  -  stav k 30.06.2026"));
            EXPECT_TRUE(text.contains("TŘÍDĚNO:  účetní skupina"));
        } else {
            // One row per accounting group with its key, then the total.
            EXPECT_TRUE(text.contains("|2|" + amount(80000) + "|"));
            // Group 1 gives the row checked above: two items, 50 000 + 30 000 = 80 000. Its key is
            // printed in the same two-digit form that the selection makes.
            EXPECT_TRUE(text.contains("|01|"));
            EXPECT_TRUE(text.contains("účetní skup."));
            EXPECT_TRUE(text.contains("(hodnotové údaje vyjadřují stav k 30.06.2026)"));
        }
        EXPECT_TRUE(text.contains("<<<  konec tisku  >>>"));
    }
    // The written-off asset's zero month shows dots, its zero cost centre two.
    const QString wide = test::printed_text(asset_list_report(AssetListKind::Wide, f),
                                      asset_list_sources(assets, AssetListKind::Wide, f, r.firm, 2026));
    EXPECT_TRUE(wide.contains("|...  |"));
    // Without a subtotal field only the grand total is printed; an empty selection still prints it.
    const QString none = test::printed_text(asset_list_report(AssetListKind::Summary, {}),
                                      asset_list_sources({}, AssetListKind::Summary, {}, r.firm, 2026));
    EXPECT_TRUE(none.contains("|0|0,00|0,00|0,00|0,00|C E L K O V Ý     S O U Č E T|"));
    // February of a leap year by the year's four digits.
    f.month = 2;
    // No assets are needed, because the date stands in a heading. Only the year passed here makes
    // it the 29th; the filter carries just the month.
    const QString february = test::printed_text(asset_list_report(AssetListKind::Narrow, f),
                                          asset_list_sources({}, AssetListKind::Narrow, f, r.firm, 2028));
    EXPECT_TRUE(february.contains("oprávky k 29.02.:"));
}

TEST(AssetTaxList, CategoriesDisposalPricesAndRateTexts) {
    // The arguments are the year of placing, the month of disposal and the printed year. Category
    // 1 is neither placed nor disposed in that year, 2 placed, 3 disposed, 4 both.
    EXPECT_EQ(asset_category(2020, 0, 2026), 1);
    EXPECT_EQ(asset_category(2026, 0, 2026), 2);
    EXPECT_EQ(asset_category(2020, 4, 2026), 3);
    EXPECT_EQ(asset_category(2026, 4, 2026), 4);
    // A rate of 0 prints the next two numbers as "2/3", or "nesled." when the first of them is 0.
    // 99 has its own text, 60 is printed as unknown, and an ordinary rate such as 33.33 gets a
    // decimal comma.
    EXPECT_EQ(tax_rate_text(0, 2, 3), "2/3");
    EXPECT_EQ(tax_rate_text(0, 0, 3), "nesled.");
    EXPECT_EQ(tax_rate_text(99, 0, 0), "D=U");
    EXPECT_EQ(tax_rate_text(60, 0, 0), "???");
    EXPECT_EQ(tax_rate_text(33.33, 2, 0), "33,33");

    Register r;
    // Only June gets a different price, 29 000 against 30 000 in the other months. Asset 13 is
    // disposed in July, so a wrong choice of month would show in the amount.
    r.db.exec("UPDATE Daz SET vst6 = 29000, Danova_skupina = 2, Vstupni_cena_danova_11 = 30000, "
              "Rocni_danovy_odpis = 3000 WHERE Inv_cislo = '13'");
    store::Query q = r.db.query("SELECT * FROM Daz WHERE Inv_cislo = '13'");
    // The query stands before its first row until next is called, and record reads the current
    // row.
    q.next();
    EXPECT_DOUBLE_EQ(listed_entry_price(q.record()), 29000);  // the price at the end of June
    const QString text = test::printed_text(tax_list_report(), tax_list_sources(r.db, TaxListOrder::AccountingGroup, r.firm, 2026));
    EXPECT_TRUE(text.contains("SOUPIS  DAŇOVÝCH  ODPISŮ  k  31.12.2026"));
    EXPECT_TRUE(text.contains("( tříděno účetní skupinou )"));
    // The tax list takes in disposed assets as well, so group 2 is present through asset 14,
    // unlike in the June lists.
    EXPECT_EQ(text.count("Součet za účetní skupinu:"), 3);
    // Every group prints all four categories; a group without one shows dots and no item.
    EXPECT_EQ(text.count("nebyly  a  nejsou"), 4);
    EXPECT_TRUE(text.contains("|počet  položek:  0|"));
    const QString whole = text.mid(text.indexOf("C E L K O V Ý   S O U Č E T :"));
    // A held asset counts with its December price, one disposed in January with its price from the
    // start of the year. The two disposed later are added by hand with the price of the month
    // before: 250 000 + 29 000 + 9 000 = 288 000.
    const double accounting = r.sum("CASE WHEN Mesic_vyrazeni = 0 THEN vst12 WHEN Mesic_vyrazeni = 1 THEN "
                                    "Vstupni_cena_ucetni_11 ELSE 0 END") + 29000 + 9000;
    EXPECT_TRUE(whole.contains('|' + amount(accounting) + '|')) << whole.toStdString();
    EXPECT_TRUE(whole.contains("|počet  položek:  5|"));
    // Asset 13 was placed in 2019 and disposed in 2026, category 3; asset 14 was both placed and
    // disposed in 2026, category 4.
    EXPECT_TRUE(text.contains("|BYL  A  NENÍ|"));
    EXPECT_TRUE(text.contains("|NEBYL  A  NENÍ|"));
}

TEST(AssetPlan, GroupsTheMonthsAndTheTaxDepreciation) {
    Register r;
    // A single asset gets a tax amount, so the 20 000 can be followed through its group and the
    // grand total.
    r.db.exec("UPDATE Daz SET Rocni_danovy_odpis = 20000 WHERE Inv_cislo = '10'");
    const report::DataSources s = depreciation_plan_sources(r.db, PlanGroup::Accounting, r.firm, 2026);
    const QString text = test::printed_text(depreciation_plan_report(), s);
    EXPECT_TRUE(text.contains("PŘEHLED  ODPISŮ  ZA  ROK 2026  -  ODPISOVÝ  PLÁN"));
    EXPECT_TRUE(text.contains("podle  účetních  skupin"));
    // Group 3: 1 500 a month, 18 000 a year, 20 000 tax, a difference of -2 000.
    EXPECT_TRUE(text.contains("|3|1 500,00|")) << text.toStdString();
    EXPECT_TRUE(text.contains("|18 000,00|20 000,00|-2 000,00|"));
    // The plan adds up the stored months of all five assets, the disposed ones included: 12 * 1
    // 840 = 22 080. The difference from the tax is then 2 080.
    EXPECT_EQ(s.variable("celkem13").toString(), amount(r.sum("12 * odpis1")));
    EXPECT_EQ(s.variable("celkem15").toString(), amount(r.sum("12 * odpis1") - 20000));
    const QString by_depreciation_group = test::printed_text(depreciation_plan_report(),
                                                       depreciation_plan_sources(r.db, PlanGroup::Depreciation, r.firm, 2026));
    EXPECT_TRUE(by_depreciation_group.contains("podle účetních odpisových skupin"));
    // The assets have no depreciation group set, so they gather in one row under 0 with the whole
    // month's 1 840.
    EXPECT_TRUE(by_depreciation_group.contains("|0|" + amount(r.sum("odpis1")) + "|"));
}

TEST(AssetCards, ACardAPageWithTheYearsColumnsAndTheTaxData) {
    Register r;
    r.db.exec("UPDATE Daz SET Danove_procento = 22.25, Danova_skupina = 2, Vstupni_cena_danova_11 = 120000 "
              "WHERE Inv_cislo = '10'");
    AssetPrintFilter f;
    // The month only decides which assets get a card. February lets in 13, still held then, while
    // the cards themselves show the values at 31 December.
    f.month = 2;
    f.range(AssetRange::Centre).from = "2";
    const QList<AssetAtMonth> assets = select_assets(r.db, f, 2026).assets;
    ASSERT_EQ(numbers(assets), (QStringList{"10", "13"}));
    report::ReportDocument doc(inventory_cards_report(), inventory_cards_sources(assets, r.firm, 2026));
    doc.run_to_end();
    EXPECT_EQ(doc.page_count(), 2);
    // The cells are read from the dataset rather than from the pages, so a wrong value is found by
    // the name of its column.
    const report::DataSources s = inventory_cards_sources(assets, r.firm, 2026);
    auto rows = std::dynamic_pointer_cast<report::MemoryDataset>(s.dataset("karty"));
    const auto at = [&](int row, const char* field) {
        return rows->row(row).value(rows->field_names().indexOf(QLatin1String(field))).toString();
    };
    EXPECT_EQ(at(0, "identita"), "10  -  Majetek 10");
    // 20 000 at 1 January and twelve months of 1 000. The year's own sum of 12 000 is in m13
    // below.
    EXPECT_EQ(at(0, "a2_3112"), amount(32000));
    EXPECT_EQ(at(0, "t5"), "22,25");
    EXPECT_EQ(at(0, "m13"), amount(12000));
    // The disposed asset has no values at 31 December; without tax data its rate and year stay empty.
    EXPECT_EQ(at(1, "a1_3112"), "..");
    EXPECT_EQ(at(1, "a3_3112"), "..");
    EXPECT_EQ(at(1, "t1"), "..");
    EXPECT_EQ(at(1, "t5"), "");
    EXPECT_EQ(at(1, "t6"), "");
    EXPECT_EQ(s.variable("k_konci").toString(), "k 31.12.2026");
}

// Guards the layouts against a column running off the paper, which a text comparison wouldn't
// notice.
TEST(AssetPrintPages, WidePrintsKeepEveryColumnOnTheirPaper) {
    const AssetPrintFilter f = sorted_and_summed("3", "3");
    struct Page {
        report::Report report;
        double width, height;
    };
    const Page pages[] = {{asset_list_report(AssetListKind::Wide, f), 400, 305},
                          {asset_list_report(AssetListKind::Narrow, f), 210, 297},
                          {asset_list_report(AssetListKind::Summary, f), 210, 297},
                          {tax_list_report(), 340, 305},
                          {depreciation_plan_report(), 460, 305},
                          {inventory_cards_report(), 240, 297},
                          {yearly_history_report({}, QDateTime::currentDateTime()), 280, 297}};
    for (const Page& p : pages) {
        SCOPED_TRACE(p.report.name.toStdString());
        EXPECT_DOUBLE_EQ(p.report.page.page_width(), p.width);
        EXPECT_DOUBLE_EQ(p.report.page.page_height(), p.height);
        // Item positions count from the left margin, so the usable width is the paper less both
        // margins. The small allowance below absorbs rounding in the added widths.
        const double room = p.width - p.report.page.left - p.report.page.right;
        for (const report::Band& band : p.report.bands)
            for (const report::Item& item : band.items)
                EXPECT_LE(item.rect.right(), room + 0.01) << item.text.toStdString();
    }
}

TEST(AssetListings, PlacedAndDisposedAssetsThroughTheirTemplates) {
    Register r;
    ledger::FirmSetup firm;
    const report::DataSources placed = asset_listing_sources(r.db, AssetListing::Placed, firm, 2026);
    const report::DataSources disposed = asset_listing_sources(r.db, AssetListing::Disposed, firm, 2026);
    // Gives the asset numbers in the order of the dataset, since the order of the rows is part of
    // what is checked.
    const auto listed = [](const report::DataSources& s) {
        auto rows = std::dynamic_pointer_cast<report::MemoryDataset>(s.dataset("DAZ"));
        QStringList out;
        for (int i = 0; i < rows->size(); ++i) out << rows->row(i).value(rows->field_names().indexOf("Inv_cislo")).toString();
        return out;
    };
    // Both listings follow the month of the event and not the number: 14 was placed in January and
    // 12 in March, 14 was disposed in May and 13 in July.
    EXPECT_EQ(listed(placed), (QStringList{"14", "12"}));
    EXPECT_EQ(listed(disposed), (QStringList{"14", "13"}));
    EXPECT_EQ(placed.variable("roro").toInt(), 2026);
    for (const char* name : {"ma_soupis_zarazenych.mrt", "ma_soupis_vyrazenych.mrt"})
        EXPECT_TRUE(QFile::exists(test::shipped_data(QStringLiteral("sablony/") + QLatin1String(name)))) << name;
}

TEST(AssetPrintsWindow, PrintsByKeys) {
    Register r;
    AssetPrintsWindow w(r.session);
    w.prepare();
    w.show();
    QLineEdit* month = w.edit("Edit1");
    EXPECT_EQ(month->text(), "12");
    auto* wide = w.findChild<QPushButton*>("Button2");
    QTest::keyClicks(month, "13");
    // A month outside 1 to 12 blocks the list print but leaves Button7 usable.
    EXPECT_FALSE(wide->isEnabled());
    EXPECT_TRUE(w.findChild<QPushButton*>("Button7")->isEnabled());
    // Selecting the old text first lets the typed 6 replace it instead of being added to it.
    month->selectAll();
    QTest::keyClicks(month, "6");
    EXPECT_TRUE(wide->isEnabled());
    QTest::keyClicks(w.edit("Edit50"), "3");
    QTest::keyClicks(w.edit("Edit51"), "3");
    wide->click();
    // Two equal sort fields stop the print with a message, which the test installation collects in
    // told.
    EXPECT_EQ(r.install.told.value(0), "V políčku 1 a 2 je zadaná stejná položka\r\npro třídění - nepřípustné.");
    // The repeated field must go before the next print, or the same message would stop it. The 3
    // typed into Edit53 then asks for subtotals by accounting group.
    w.edit("Edit51")->clear();
    QTest::keyClicks(w.edit("Edit53"), "3");
    QTest::keyClicks(w.edit("Edit10"), "1x");  // the letter is refused
    EXPECT_EQ(w.edit("Edit10")->text(), "1");
    const QString text = test::preview_text_of([&] { wide->click(); });
    EXPECT_TRUE(text.contains("OMEZENÍ:  střed. 1 až 99")) << text.toStdString();
    EXPECT_EQ(text.count("Počet položek: 2"), 2);  // two accounting groups of the four held assets
    EXPECT_TRUE(text.contains("Počet položek: 4"));
    // "Přerušit" during the pass: no preview; the next print works.
    QTimer::singleShot(0, &w, [&w] { w.findChild<QPushButton*>("Button4")->click(); });
    EXPECT_TRUE(test::preview_text_of([&] { wide->click(); }).isEmpty());
    EXPECT_FALSE(w.findChild<QPushButton*>("Button4")->isVisible());
    EXPECT_TRUE(wide->isEnabled());
    const QString plan = test::preview_text_of([&] { w.findChild<QPushButton*>("Button8")->click(); });
    EXPECT_TRUE(plan.contains("ODPISOVÝ  PLÁN"));
    // Clears the restrictions, so the centre typed above is gone, but leaves the sort fields
    // alone.
    w.findChild<QPushButton*>("Button5")->click();
    EXPECT_TRUE(w.edit("Edit10")->text().isEmpty());
    EXPECT_EQ(w.edit("Edit50")->text(), "3");  // the sort stays
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}
