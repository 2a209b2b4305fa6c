#include "livestock/core/code_lists/category_check.h"
#include "livestock/core/code_lists/category_print.h"
#include "livestock/core/code_lists/category_rules.h"
#include "livestock_folder.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::livestock;

namespace {

// Lists for the lookups: movements 01 and the four compulsory ones, categories 100 (a header), 5
// and 101, stables 01 (no register number) and 02.
struct LookupFolder : test::LivestockFolder {
    LookupFolder() {
        movement(1, "narození", 10);
        category(100, "Skot");
        category(101, "Telata", ItemRecords, true);
        category(5, "Ostatní", GroupRecords);
        db.exec("UPDATE Kateg SET Jaka_cena = 2 WHERE Cislo = 5");
        db.exec("UPDATE Kateg SET Jaka_cena = NULL, Jaka_evidence = NULL WHERE Cislo = 100");
        lists.load_categories(db);
        stable(1, "Kravín");
        stable(2, "Teletník", 1234567890);
    }
};

} // namespace

TEST(LivestockLookups, FoundAndNotFound) {
    LookupFolder f;
    const LivestockCodeLists& l = f.lists;
    const QString pad19(19, QLatin1Char(' '));
    EXPECT_EQ(l.movement_name(48), QString::fromUtf8("přesun plus") + pad19);
    EXPECT_EQ(l.movement_name(2), QString::fromUtf8("neznámý pohyb"));
    EXPECT_EQ(l.movement_name(148), QString::fromUtf8("neznámý pohyb"));  // more digits than the code
    EXPECT_EQ(l.category_name(5).trimmed(), QString::fromUtf8("Ostatní"));  // written "005"
    EXPECT_EQ(l.category_name(102), QString::fromUtf8("neznámá kategorie"));
    EXPECT_EQ(l.stable_name(2).size(), 30);
    EXPECT_EQ(l.stable_name(3), QString::fromUtf8("neznámá stáj"));

    const struct {
        const char* what;
        double got;
        double expected;
    } cases[] = {
        {"price unit of a kg category", double(l.price_unit(5)), 2},
        {"price unit of a header", double(l.price_unit(100)), 0},
        {"price unit missing", double(l.price_unit(102)), 9},
        {"record kind", double(l.record_kind(101)), 2},
        {"record kind of a header", double(l.record_kind(100)), 0},
        {"record kind missing", double(l.record_kind(-1)), 9},
        {"register event of 98", double(l.register_event(98)), 70},
        {"register event missing", double(l.register_event(50)), 99},
        {"stable register number", l.stable_register_number(2), 1234567890},
        {"stable without a register number", l.stable_register_number(1), 0},
        {"stable missing", l.stable_register_number(7), 9999999999.0},
        {"tracked in the register", double(l.tracked_in_register(101)), 1},
        {"not tracked", double(l.tracked_in_register(5)), 0},
        {"movement exists", double(l.movement_exists(1)), 1},
        {"category exists", double(l.category_exists(100)), 1},
        {"stable exists", double(l.stable_exists(100)), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
}

TEST(LivestockLookups, ACategoryAddedIsFoundAfterTheListIsRebuilt) {
    test::LivestockFolder f;
    EXPECT_FALSE(f.lists.category_exists(201));
    f.category(201, "Prasnice");
    EXPECT_TRUE(f.lists.category_exists(201));
}

TEST(LivestockLookups, DayAndMonthOfTheFirmsYear) {
    const struct {
        const char* text;
        int year;
        bool ok;
    } cases[] = {{"2902", 2023, false}, {"2902", 2024, true}, {"3104", 2024, false}, {"0013", 2024, false},
                 {"101", 2024, false},  {"0101 ", 2024, false}, {"0101", 2024, true}, {"3112", 2023, true},
                 {"0001", 2024, false}, {"3101", 2024, true},   {"1a01", 2024, false}};
    for (const auto& c : cases) EXPECT_EQ(day_of_year_ok(c.text, c.year), c.ok) << c.text << " " << c.year;
}

namespace {

// Movements 01 and 05 and the compulsory ones, group 200 with categories 201 and 202 and group
// 300 with 301, stables 1-7 without 5.
struct RulesFolder : test::LivestockFolder {
    RulesFolder() {
        movement(1, "narození");
        movement(5, "nákup");
        for (int n : {200, 201, 202, 300, 301}) category(n, QStringLiteral("Kategorie %1").arg(n));
        for (int n : {1, 2, 3, 4, 6, 7}) stable(n, QStringLiteral("Stáj %1").arg(n));
    }
};

} // namespace

TEST(CategoryRules, EachRuleWithEveryFinding) {
    RulesFolder f;
    enum Rule { A, B, C, D };
    const struct {
        Rule rule;
        const char* text;
        QStringList findings;
    } cases[] = {
        {A, "01,05,48", {}},
        {A, "01,5,48", {"A: zadání nemá správnou délku.", "A: nepovolená struktura pohybů."}},
        {A, "01;05", {"A: na pozici 3 musí být oddělovač.", "A: nepovolená struktura pohybů."}},
        {A, "0x,05", {"A: na pozici 2 musí být číslice.", "A: nepovolená struktura pohybů."}},
        {A, "01,02,47", {"A: pohyb 2 není definovaný.", "A: pohyb 47 není definovaný."}},
        {B, "201,202", {"B: převáděná kategorie je shodná s výchozí."}},
        {B, "200", {"B: převáděná kategorie určuje skupinu."}},
        {B, "301", {"B: převáděná kategorie patří jiné skupině."}},
        {B, "203", {"B: kategorie 203 není definovaná."}},
        {B, "20,202", {"B: zadání nemá správnou délku.", "B: nepovolená struktura kategorií."}},
        {B, "202.203", {"B: na pozici 4 musí být oddělovač.", "B: nepovolená struktura kategorií."}},
        {C, "01,03-07", {"C: stáj 5 není definovaná."}},
        {C, "07-03", {}},  // a reversed range names no stable
        // Its length already fails: the check never reaches position 4.
        {C, "01,3-07", {"C: zadání nemá správnou délku.", "C: nepovolená struktura stájí."}},
        {C, "01,03x07", {"C: na pozici 6 musí být pomlčka.", "C: nepovolená struktura stájí."}},
        {C, "0a,03", {"C: na pozici 2 musí být číslice.", "C: nepovolená struktura stájí."}},
        {C, "01,0304,050",
         {"C: chybná struktura na pozici 4", "C: chybná struktura na pozici 9", "C: nepovolená struktura stájí."}},
        {D, "01:10,03-07:20", {}},
        {D, "01:10,3x-07:20", {"D: na pozici 8 musí být číslice.", "D: nepovolená struktura \"středisko-stáj\"."}},
        {D, "01-05:1", {"D: chybná struktura na pozici 1", "D: nepovolená struktura \"středisko-stáj\"."}},
        {D, "01;10", {"D: na pozici 3 musí být dvojtečka.", "D: nepovolená struktura \"středisko-stáj\"."}},
        {D, "01:05-10", {"D: na pozici 3 musí být pomlčka.", "D: na pozici 6 musí být dvojtečka.",
                         "D: nepovolená struktura \"středisko-stáj\"."}},
    };
    for (const auto& c : cases) {
        QStringList findings;
        const QString text = QString::fromUtf8(c.text);
        bool passed = false;
        switch (c.rule) {
        case A: passed = check_movements_rule(text, f.lists, findings); break;
        case B: passed = check_transfers_rule(text, 201, f.lists, findings); break;
        case C: passed = check_stables_rule(text, f.lists, findings); break;
        case D: passed = check_centres_rule(text, findings); break;
        }
        EXPECT_EQ(findings, c.findings) << c.text;
        EXPECT_EQ(passed, c.findings.isEmpty()) << c.text;
    }
}

TEST(CategoryRules, DecodedLinesForTheListAndThePrint) {
    RulesFolder f;
    EXPECT_EQ(decode_movements_rule("01,48,02", f.lists),
              QStringList({QString::fromUtf8("01 - narození"), QString::fromUtf8("48 - přesun plus"),
                           QString::fromUtf8("02 - neznámý pohyb")}));
    EXPECT_EQ(decode_transfers_rule("202", f.lists), QStringList({"202 - Kategorie 202"}));
    bool faulty = true;
    EXPECT_EQ(decode_stables_rule("01,03-05", f.lists, &faulty),
              QStringList({QString::fromUtf8("01 - Stáj 1"), QString::fromUtf8("03 - Stáj 3"),
                           QString::fromUtf8("04 - Stáj 4"), QString::fromUtf8("05 - neznámá stáj")}));
    EXPECT_FALSE(faulty);
    EXPECT_EQ(decode_centres_rule("01:10,03-07:20,1", &faulty),
              QStringList({QString::fromUtf8("stáj 01 ---> středisko 10"),
                           QString::fromUtf8("stáj 03 až 07 ---> středisko 20")}));
    EXPECT_TRUE(faulty);
}

TEST(CategoryCheck, TheWholeFormInTheWindowsOrder) {
    RulesFolder f;
    CategoryForm form;
    form.number = "215";
    form.name = "Jalovice";
    form.record_kind = ItemRecordsWithAssets;
    EXPECT_EQ(check_category_form(form, f.lists),
              QStringList({"Nezadali jste syntetický účet.", "Nezadali jste analytický účet.", "Nezadali jste výkon.",
                           "Nezadali jste účetní skupinu.", "Nezadali jste účetní odpisovou skupinu.",
                           "Nezadali jste % účetních odpisů.", "Nezadali jste daňovou skupinu.",
                           "Musíte zadat buď \"% daňových odpisů\"", "     nebo \"který rok\".",
                           "A: nezadali jste povolené pohyby.", "C: nezadali jste povolená čísla stájí."}));

    form.synthetic_account = "124";
    form.analytic_account = "1";
    form.output = "100";
    form.accounting_group = "1";
    form.depreciation_group = "2";
    form.accounting_percent = "16,67";
    form.tax_group = "3";
    form.tax_percent = "20";
    form.which_year = "2";
    form.movements = "01";
    form.stables = "01";
    EXPECT_EQ(check_category_form(form, f.lists),
              QStringList({"Daňová skupina musí mít hodnotu 1 nebo 2.", "Nelze zadávat současně \"% daňových",
                           "     odpisů\" a \"který rok\".", "\"Který rok\" musí mít hodnotu 1."}));

    form.which_year.clear();
    const struct {
        const char* group;
        const char* percent;
        bool fits;
    } combinations[] = {{"1", "20", true}, {"1", "20,5", false}, {"2", "11", true},
                        {"2", "11,0005", true}, {"2", "12", false}, {"1", "0", false}};
    for (const auto& c : combinations) {
        form.tax_group = c.group;
        form.tax_percent = c.percent;
        const QStringList findings = check_category_form(form, f.lists);
        EXPECT_EQ(findings.isEmpty(), c.fits) << c.group << " " << c.percent;
        if (!c.fits) {
            EXPECT_EQ(findings, QStringList({"Chybná kombinace", "   \"daňová skupina - daňové procento\"."}));
        }
    }

    CategoryForm header;
    header.number = "400";
    header.name = "Ovce";
    header.category_panel = false;
    EXPECT_TRUE(check_category_form(header, f.lists).isEmpty());
    header.name.clear();
    header.number.clear();
    EXPECT_EQ(check_category_form(header, f.lists),
              QStringList({"Nezadali jste číslo kategorie.", "Nezadali jste kategorii slovy."}));
}

TEST(CategoryCheck, SaveAndDeleteRefusals) {
    RulesFolder f;
    EXPECT_EQ(category_save_refusal(215, -1, f.lists), "");
    EXPECT_EQ(category_save_refusal(415, -1, f.lists),
              "Kategorii číslo 415 nelze zapsat, protože není definovaná skupina 400.");
    EXPECT_EQ(category_save_refusal(202, 201, f.lists), "Kategorie číslo 202 již v souboru existuje.");
    EXPECT_EQ(category_save_refusal(202, 202, f.lists), "");
    EXPECT_EQ(category_save_refusal(400, -1, f.lists), "");
    EXPECT_EQ(category_delete_refusal(200, f.lists), "Skupinu 200 nelze vypustit, neboť obsahuje konkrétní kategorie.");
    EXPECT_EQ(category_delete_refusal(201, f.lists), "");
    f.db.exec("DELETE FROM Kateg WHERE Cislo = 301");
    f.lists.load_categories(f.db);
    EXPECT_EQ(category_delete_refusal(300, f.lists), "");
}

TEST(CategoryCheck, AHeaderOrAnotherRecordKindKeepsNoFieldsItMustNotHave) {
    test::LivestockFolder f;
    Category c;
    c.number = 100;
    c.name = "Skot";
    c.synthetic_account = 124;
    c.permitted_movements = "01";
    save_category(f.db, c);
    Category calf;
    calf.number = 101;
    calf.record_kind = ItemRecords;
    calf.accounting_percent = 150;  // kept whole for the breeding herd only
    calf.tax_group = 1;
    save_category(f.db, calf);
    Category cow = calf;
    cow.id = 0;
    cow.number = 102;
    cow.record_kind = ItemRecordsWithAssets;
    save_category(f.db, cow);
    f.lists.load_categories(f.db);
    EXPECT_EQ(f.db.scalar("SELECT SU FROM Kateg WHERE Cislo = 100"), QVariant());
    EXPECT_EQ(f.db.scalar("SELECT povolene_pohyby FROM Kateg WHERE Cislo = 100"), QVariant());
    EXPECT_EQ(f.db.scalar("SELECT Ucetni_procento FROM Kateg WHERE Cislo = 101"), QVariant());
    EXPECT_EQ(f.lists.category(102)->accounting_percent, 150);
}

TEST(CategoryPrint, HeadersByNameAndEveryStableOfARangeOnItsOwnLine) {
    RulesFolder f;
    f.db.exec("UPDATE Kateg SET SU = 124, AU = 5, Vykon = 100, Jaka_cena = 2, Jaka_evidence = 3, "
              "povolene_pohyby = '01,48', povolene_staje = '01,03-06', prevody_staj_stredisko = '01-02:10' "
              "WHERE Cislo = 201");
    f.category(100, "Skot");  // written last, printed first
    const auto rows = category_print_rows(f.lists);
    ASSERT_EQ(rows->size(), 6);
    EXPECT_EQ(rows->row(0).at(1), "Skot");
    EXPECT_EQ(rows->row(1), QVariantList({"", "Kategorie 200", "", "", "", "", "", "", "", "A"}));
    EXPECT_EQ(rows->row(2), QVariantList({"201", "Kategorie 201", "124 / 005  100", "kg", QString::fromUtf8("položková DAZ"),
                                          QString::fromUtf8("01 - narození\n48 - přesun plus"), "",
                                          QString::fromUtf8("01 - Stáj 1\n03 - Stáj 3\n04 - Stáj 4\n05 - neznámá stáj\n"
                                                            "06 - Stáj 6"),
                                          QString::fromUtf8("stáj 01 až 02 ---> středisko 10"), ""}));
}
