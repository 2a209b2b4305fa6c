/*
 * Exercises employee cards: the checks on an entry, the rules derived from it, children, saving,
 * renumbering and the employee list. Tests that need stored data build a PayrollFolder in a
 * temporary folder and add cards and rows in the tables that refer to an employee. The central
 * contract is that save_card receives the new values together with the identity shown before the
 * edit, and carries a changed number or name into the tables listed by identity_tables. Further
 * tests require this to happen as a whole or not at all, even when the program is killed midway.
 */
#include "payroll/core/control/statutory_parameters.h"
#include "payroll/core/employees/card_checks.h"
#include "payroll/core/employees/card_rules.h"
#include "payroll/core/employees/children.h"
#include "payroll/core/employees/employee_card.h"
#include "payroll/core/employees/employee_list.h"
#include "payroll/core/employees/identity_carry.h"
#include "payroll/core/tables/payroll_tables.h"
#include "platform/store/database.h"
#include "shared/core/action_error.h"
#include "shared/core/birth_numbers.h"
#include "shared/core/table_upgrade/jmhz_tables.h"
#include "shared/core/table_upgrade/upgrade_steps.h"
#include "support/change_kills.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::payroll;

namespace {

// A payroll folder with its tables as a firm opening leaves them, the structure upgrade included.
QString prepared_folder(const test::TempFolder& temp) {
    {
        store::Database db(temp.path());
        create_missing_payroll_tables(db);
    }
    table_upgrade::UpgradeReport report;
    table_upgrade::UpgradeFolder folder(temp.path(), report);
    table_upgrade::upgrade_payroll(folder, 2026);
    return temp.path();
}

// The order of members matters: db is initialised by prepared_folder(temp), so temp must exist
// first, and it is removed last. The two rows give the card checks one known insurer, 11, and one
// known pension fund, 61; both kinds share the table Zdr_poj.
struct PayrollFolder {
    test::TempFolder temp;
    store::Database db{prepared_folder(temp)};
    PayrollFolder() {
        db.insert("Zdr_poj", {{"Cislo", 11}, {"Nazev", "VZP"}});
        db.insert("Zdr_poj", {{"Cislo", 61}, {"Nazev", "Penzijní fond A"}});
    }
    // Saves a new card through the real save path; the empty CardIdentity stands for no card shown
    // before. Returns the record id (Pocitadlo), which stays the same when the employee number
    // changes, so tests keep hold of the card by it.
    qint64 card(int number, const QString& surname, const QString& first_name, const QString& title = {}) {
        CardValues values = new_card_values(StatutoryParameters{});
        values.insert("Cislo", number);
        values.insert("Prijmeni", surname);
        values.insert("Jmeno", first_name);
        values.insert("Titul", title);
        return save_card(db, values, CardIdentity{});
    }
    // Adds one employee's row to a month table, named from stem and month (Hrube and 1 give
    // Hrube01), creating the table at first use. Names are written only if the layout has a
    // Prijmeni field.
    void month_rows(const char* stem, int month, int employee, const QString& surname, const QString& first_name) {
        const store::TableDef layout = month_table_layout(QString::fromLatin1(stem), month);
        create_table_if_missing(db, layout);
        QVariantHash row{{"Cislo_pracovnika", employee}};
        if (layout.fieldIndex("Prijmeni") >= 0) row.insert({{"Prijmeni", surname}, {"Jmeno", first_name}});
        db.insert(layout.name, row);
    }
    int rows_of(const QString& table, int employee) {
        const bool report_table = QStringList{"karty", "pod_zam", "zam_atr"}.contains(table);
        // The table and column names are spliced in because SQL binds values, not names; the
        // employee is bound.
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                             .arg(table, report_table ? QStringLiteral("cislo") : QStringLiteral("Cislo_pracovnika")),
                         {employee})
            .toInt();
    }
    // The employee in the tables the pay lists do not name: compensations, submissions, attendance,
    // the monthly report's personnel values and registrations, and a card whose pay the employee taxes.
    void other_rows(int employee) {
        for (const store::TableDef& def : {payroll_table("Dochazka").layout(), table_upgrade::jmhz_attributes_table_def(),
                                           table_upgrade::jmhz_employees_table_def(), table_upgrade::jmhz_found_values_table_def()})
            create_table_if_missing(db, def);
        for (const char* table : {"Nahrady", "epodani", "Doch", "Dochazka"}) db.insert(table, {{"Cislo_pracovnika", employee}});
        db.insert("karty", {{"cislo", employee}, {"id", "10057"}, {"hodnota", "vlastní"}});
        db.insert("pod_zam", {{"podani", 1}, {"cislo", employee}});
        db.insert("zam_atr", {{"master", 1}, {"cislo", employee}, {"id", "10051"}});
        // Employee 5 gives a partner card numbered 1005. Its Kdo_plati_dan holds the employee's
        // number and so must follow a renumbering as well.
        const qint64 partner = card(employee + 1000, "Nováková", "Jana");
        db.exec("UPDATE Os_karty SET Kdo_plati_dan = ? WHERE Pocitadlo = ?", {employee, partner});
    }
};

// An entry that passes the checks without a message. The cases start from it, so a message can
// come from their change alone.
CardEntry good_entry() {
    CardEntry e;
    e.number = "7";
    e.surname = "Novák";
    e.first_name = "Jan";
    e.birth_number = "800101/0006";
    e.birth_date = DateValue::fromYmd(1980, 1, 1);
    e.weekly_hours = "40";
    e.insurer = "11";
    return e;
}

// today is fixed because the age rule is tested to the day. The lambda keeps a reference to f, so
// the fixture must outlive the context.
CardCheckContext context(const PayrollFolder& f) {
    CardCheckContext c;
    c.today = DateValue::fromYmd(2026, 3, 15);
    // One permitted output: activity 120 with centre 05, padded with dots to a fixed width.
    // Activity 121 and centre 6 in the cases therefore have no match.
    c.outputs = {QStringLiteral("120") + QStringLiteral("05") + QString(18, '.') + QStringLiteral("....")};
    c.insurer_name = [&f](int n) { return insurer_name(const_cast<store::Database&>(f.db), n); };
    c.deduction_first_column = 60;
    c.deduction_last_column = 65;
    return c;
}

} // namespace

TEST(EmployeeCardChecks, EachRuleAsATable) {
    PayrollFolder f;
    ASSERT_TRUE(is_valid_birth_number("800101/0006"));
    struct Case {
        const char* what;
        std::function<void(CardEntry&)> change;
        // Errors and suggestions are compared as whole lists, so order and wording count. A
        // message of two lines is two entries, the second indented.
        QStringList errors;
        QStringList suggestions;
    };
    // Several cases sit right at a limit. With today 15.03.2026, a birth on 16.03.2011 is one day
    // short of 15 years and one on 15.03.2011 passes. 8001010006 is divisible by 11, while
    // 8001010009 leaves 3 and brings a suggestion, not an error. Insurer 51 is out of range, but
    // 12 is in range and unknown; funds 50 and 62 differ in the same way. The pension date 310425
    // would be 31 April and the start 3002 would be 30 February. Weekly hours of 0,001 count as
    // missing.
    const std::vector<Case> cases = {
        {"valid", [](CardEntry&) {}, {}, {}},
        {"bad birth number only suggests", [](CardEntry& e) { e.birth_number = "800101/0009"; }, {},
         {"Neplatný formát českého RČ."}},
        {"birth number without slash", [](CardEntry& e) { e.birth_number = "8001010008"; }, {}, {"Neplatný formát českého RČ."}},
        {"younger than 15", [](CardEntry& e) { e.birth_date = DateValue::fromYmd(2011, 3, 16); },
         {"Narozen: musí mít alespoň 15 let."}, {}},
        {"exactly 15", [](CardEntry& e) { e.birth_date = DateValue::fromYmd(2011, 3, 15); }, {}, {}},
        {"no number, no names", [](CardEntry& e) { e.number = "0"; e.surname = " "; e.first_name.clear(); },
         {"1 Chybí číslo pracovníka.", "1 Chybí příjmení pracovníka.", "1 Chybí jméno pracovníka."}, {}},
        {"credit with withholding tax", [](CardEntry& e) { e.taxpayer_credit = "2570"; e.tax_item = 1; },
         {"2  U zadaného kódu pro daň", "   nesmí být sleva na dani."}, {}},
        {"activity without pay", [](CardEntry& e) { e.activity = "120"; }, {"1 Nelze zadávat výkon."}, {}},
        {"activity unknown", [](CardEntry& e) { e.salary = "30000"; e.activity = "121"; e.centre = "5"; },
         {"1 Výkon není povolen."}, {}},
        {"centre refused", [](CardEntry& e) { e.evaluations[2] = "100"; e.activity = "120"; e.centre = "6"; },
         {"1 Výkon nemá povolené středisko."}, {}},
        {"activity and centre allowed", [](CardEntry& e) { e.salary = "30000"; e.activity = "120"; e.centre = "5"; }, {}, {}},
        {"no weekly time", [](CardEntry& e) { e.weekly_hours = "0,001"; }, {"1 Chybí týdenní prac. doba."}, {}},
        {"save column outside module 10", [](CardEntry& e) { e.save_column = "0"; },
         {"1 Sloupec \"celý plat spořit\"", "  musí být v intervalu 60 - 65."}, {}},
        {"employment ends before it starts",
         [](CardEntry& e) { e.employment_from = DateValue::fromYmd(2026, 2, 1); e.employment_to = DateValue::fromYmd(2026, 1, 31); },
         {"PoměrDo < PoměrOd."}, {}},
        {"no insurer", [](CardEntry& e) { e.insurer.clear(); }, {"2 Chybí číslo zdr. poj."}, {}},
        {"insurer above 50", [](CardEntry& e) { e.insurer = "51"; }, {"2 Zadejte číslo řádku pojišťovny (0-50), ne její kód – F4 nabídne seznam."}, {}},
        {"unknown insurer", [](CardEntry& e) { e.insurer = "12"; }, {"2 Zdr. poj. 12 neexistuje."}, {}},
        {"fund below 51", [](CardEntry& e) { e.pension_fund = "50"; }, {"2 Penzijní fond musí být", "  v intervalu 51-99."}, {}},
        {"unknown fund", [](CardEntry& e) { e.pension_fund = "62"; }, {"2 Penzijní fond č. 62 neexistuje."}, {}},
        {"fund rate without contract", [](CardEntry& e) { e.pension_fund = "61"; e.fund_rate = "500"; },
         {"2 Chybná kombinace", "  \"sazba-č.smlouvy\" u PF"}, {}},
        {"bad pension date", [](CardEntry& e) { e.pension_since = "310425"; }, {"5 Chybné datum \"důchod pobírán od\"."}, {}},
        {"declaration without months", [](CardEntry& e) { e.declaration = true; }, {"Prohlášení na měsíce"}, {}},
        {"months without declaration", [](CardEntry& e) { e.declaration_months = "1-12"; }, {"Prohlášení na měsíce"}, {}},
        {"declaration with months", [](CardEntry& e) { e.declaration = true; e.declaration_months = "1-12"; }, {}, {}},
        {"bad actual start", [](CardEntry& e) { e.actual_start = "3002"; },
         {"5 Chybné datum skutečného", "  vstupu do zaměstnání."}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CardEntry e = good_entry();
        c.change(e);
        const CardCheck check = check_card(e, context(f));
        EXPECT_EQ(check.errors, c.errors);
        EXPECT_EQ(check.suggestions, c.suggestions);
    }
    // First column 0 stands for no such module: a save column is then refused outright, with a
    // message other than that for a column outside 60 - 65.
    CardCheckContext without_module = context(f);
    without_module.deduction_first_column = 0;
    CardEntry e = good_entry();
    e.save_column = "3";
    EXPECT_EQ(check_card(e, without_module).errors,
              QStringList({"1 Nelze zadávat sloupec", "  pro \"celý plat spořit\"."}));
}

TEST(EmployeeCardRules, SexAndBirthDateFromTheBirthNumber) {
    struct Case {
        const char* number;
        int sex_item;
        QDate born;
    };
    // A woman's month has 50 added: 855315 gives month 3, 045722 month 7. Years 80 and 85 fall in
    // the 1900s and 04 in the 2000s. Sex item 2 with an empty date is the answer for text that is
    // empty, too short or, as in 803301, has month 33.
    const Case cases[] = {
        {"800101/0006", 0, QDate(1980, 1, 1)},   {"80-01-01/0006", 0, QDate(1980, 1, 1)},
        {"855315/0001", 1, QDate(1985, 3, 15)},  {"045722/0005", 1, QDate(2004, 7, 22)},
        {"", 2, QDate()},                        {"12", 2, QDate()},
        {"803301/1234", 2, QDate()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(sex_item_of_birth_number(QString::fromLatin1(c.number)), c.sex_item);
        EXPECT_EQ(birth_date_from_birth_number(QString::fromLatin1(c.number)).date(), c.born);
    }
}

TEST(EmployeeCardRules, HolidayEntitlementAndCredits) {
    const DateValue none;
    EXPECT_EQ(holiday_entitlement_hours(40, none, none, 2026, 5), 200);
    EXPECT_EQ(holiday_entitlement_hours(40, none, none, 2024, 5), 200);  // 52 weeks also in a leap year
    // From 1 July there are 26 whole weeks, so 200 * 26 / 52 = 100. A start in an earlier year, as
    // in 2020 below, counts from 1 January and gives the full 200.
    EXPECT_EQ(holiday_entitlement_hours(40, DateValue::fromYmd(2026, 7, 1), none, 2026, 5), 100);
    EXPECT_EQ(holiday_entitlement_hours(40, DateValue::fromYmd(2020, 7, 1), none, 2026, 5), 200);
    EXPECT_EQ(holiday_entitlement_hours(20, DateValue::fromYmd(2026, 1, 1), DateValue::fromYmd(2026, 1, 20), 2026, 5), 4);  // 2 weeks: 3,85 up
    StatutoryParameters s;
    EXPECT_EQ(disability_credit(0, s), 0);
    EXPECT_EQ(disability_credit(1, s), 210);
    EXPECT_EQ(disability_credit(3, s), 1345);
    EXPECT_EQ(disability_credit(4, s), 1765);
    // The minimum is 13,5 % (4,5 + 9) of 22400, which is 3024.
    EXPECT_EQ(health_insurance_items(4.5, 9, 22400)[1], QStringLiteral("platí 4,5 %, min. 3024 Kč"));
    EXPECT_EQ(social_insurance_items(7.1)[0], QStringLiteral("platí 7,1 % dle zadání"));
    EXPECT_EQ(ddmmyy_of(DateValue::fromYmd(2026, 4, 1)), QStringLiteral("010426"));
    EXPECT_EQ(activity_kind_text("T"), QStringLiteral("T první dohoda o provedení práce u téhož zaměstnavatele"));
    EXPECT_EQ(activity_kind_text("?"), QStringLiteral("---"));
}

TEST(EmployeeChildren, ChecksClaimsAndSum) {
    PayrollFolder f;
    EXPECT_EQ(check_child("", "", "").errors, QStringList({"Zadejte jméno.", "Zadejte příjmení."}));
    EXPECT_EQ(check_child("Eva", "Nováková", "155301/1234").suggestions, QStringList({"Neplatný formát českého RČ."}));
    EXPECT_TRUE(check_child("Eva", "Nováková", "800101/0006").suggestions.isEmpty());

    Child first = new_child(7, 3, 2026);
    EXPECT_EQ(first.advantage, 1267);
    EXPECT_EQ(first.order, 1);
    EXPECT_THROW(new_child(7, 1, 2031), ActionError);

    first.surname = "Nováková";
    first.first_name = "Eva";
    first.birth_date = DateValue::fromYmd(2015, 5, 1);
    first.birth_number = "155501/0006";
    save_child(f.db, first);
    // Copied after first was saved, yet it must become a row of its own: two children are read
    // back below.
    Child second = first;
    second.first_name = "Petr";
    second.order = 2;
    second.advantage = 1860;
    second.birth_number = "100101/0010";
    save_child(f.db, second);
    EXPECT_EQ(children_advantage(f.db, 7), 3127);
    EXPECT_EQ(children_advantage(f.db, 8), 0);
    QList<Child> children = children_of(f.db, 7);
    ASSERT_EQ(children.size(), 2);
    EXPECT_EQ(children[0].first_name, "Petr");  // birth-number order
    EXPECT_EQ(children[1].birth_date, DateValue::fromYmd(2015, 5, 1));
    children[0].advantage = 3720;  // doubled for a disabled child, typed by the clerk
    // children[0] was read from the store and carries its id, so this replaces the row: 1267 +
    // 3720 = 4987. A second insert would give 6847.
    save_child(f.db, children[0]);
    EXPECT_EQ(children_advantage(f.db, 7), 4987);
    delete_child(f.db, children[1].id);
    EXPECT_EQ(children_of(f.db, 7).size(), 1);
}

TEST(EmployeeCard, NumberTakenIsRefusedAndUnchangedSaveTouchesNoOtherTable) {
    PayrollFolder f;
    const qint64 first = f.card(5, "Novák", "Jan");
    f.card(6, "Dvořák", "Petr");
    CardValues card = read_card(f.db, first);
    card.insert("Cislo", 6);
    try {
        save_card(f.db, card, identity_of(read_card(f.db, first)));
        ADD_FAILURE() << "a taken number was saved";
    } catch (const ActionError& e) {
        EXPECT_EQ(e.message(), "Pracovník číslo 6 už existuje - hodnoty nelze zapsat.");
    }
    EXPECT_EQ(read_card(f.db, first).value("Cislo").toInt(), 5);

    f.month_rows("Hrube", 1, 5, "Novák", "Jan");
    card = read_card(f.db, first);
    card.insert("Ulice", "Polní 3");
    // Identity and values agree in number and names, so nothing has to be carried and the January
    // row stays as it was.
    save_card(f.db, card, identity_of(card));
    EXPECT_EQ(read_card(f.db, first).value("Ulice").toString(), "Polní 3");
    EXPECT_EQ(f.rows_of("Hrube01", 5), 1);
}

TEST(EmployeeCard, RenumberingCarriesNumberAndNamesIntoEveryTable) {
    PayrollFolder f;
    const qint64 id = f.card(5, "Novák", "Jan");
    for (int m = 1; m <= 12; ++m) {
        f.month_rows("Hrube", m, 5, "Novák", "Jan");
        f.month_rows("Listin", m, 5, "Novák", "Jan");
        f.month_rows("Blok", m, 5, {}, {});
    }
    f.month_rows("Hrube", 1, 9, "Jiný", "Karel");
    f.db.insert("Deti", {{"Cislo_pracovnika", 5}, {"Jmeno", "Eva"}});
    f.db.insert("Fixni", {{"Cislo_pracovnika", 5}, {"Sloupec", 60}});
    f.other_rows(5);
    // A personnel value left by an employee who held number 15 before gives way to the employee's own.
    f.db.insert("karty", {{"cislo", 15}, {"id", "10057"}, {"hodnota", "zbylá"}});
    CardValues card = read_card(f.db, id);
    // Taken before the edit: it holds the old number 5, by which the rows to carry are found.
    // Taken after the insert it would already say 15.
    const CardIdentity shown = identity_of(card);
    card.insert({{"Cislo", 15}, {"Prijmeni", "Nový"}, {"Titul", "Ing."}});
    save_card(f.db, card, shown);

    EXPECT_EQ(read_card(f.db, id).value("Cislo").toInt(), 15);
    // The nine are Deti, Fixni and the seven filled by other_rows(): Nahrady, epodani, Doch,
    // Dochazka, karty, pod_zam and zam_atr.
    EXPECT_EQ(identity_tables(f.db).size(), 36 + 9);  // the month tables and nine others; no Rocni here
    for (const QString& table : identity_tables(f.db)) {
        SCOPED_TRACE(table.toStdString());
        EXPECT_EQ(f.rows_of(table, 5), 0);
        EXPECT_GE(f.rows_of(table, 15), 1);
    }
    // A single value shows that the leftover row was removed; had both stayed, group_concat would
    // join them with a comma.
    EXPECT_EQ(f.db.scalar("SELECT group_concat(hodnota) FROM karty WHERE cislo = 15").toString(), "vlastní");
    EXPECT_EQ(f.db.scalar("SELECT Kdo_plati_dan FROM Os_karty WHERE Cislo = 1005").toInt(), 15);
    EXPECT_EQ(f.rows_of("Hrube01", 9), 1);
    // Hrube keeps the first name alone, whereas Listin appends the title, so of these two tables
    // the changed title shows in Listin.
    EXPECT_EQ(f.db.scalar("SELECT Prijmeni || '|' || Jmeno FROM Hrube07 WHERE Cislo_pracovnika = 15").toString(), "Nový|Jan");
    EXPECT_EQ(f.db.scalar("SELECT Prijmeni || '|' || Jmeno FROM Listin12 WHERE Cislo_pracovnika = 15").toString(),
              "Nový|Jan, Ing.");
    EXPECT_EQ(f.db.scalar("SELECT Jmeno FROM Hrube01 WHERE Cislo_pracovnika = 9").toString(), "Karel");
}

TEST(EmployeeCard, RenumberingFailingInALaterTableLeavesEverythingAsBefore) {
    PayrollFolder f;
    const qint64 id = f.card(5, "Novák", "Jan");
    for (int m = 1; m <= 12; ++m) {
        f.month_rows("Hrube", m, 5, "Novák", "Jan");
        f.month_rows("Listin", m, 5, "Novák", "Jan");
    }
    f.db.insert("Deti", {{"Cislo_pracovnika", 5}, {"Jmeno", "Eva"}});
    // An older blocked-values table keeps the employee in a small-integer column, which cannot take
    // the new number: the store refuses the write after many tables were changed.
    store::TableDef older = month_table_layout("Blok", 12);
    older.fields[older.fieldIndex("Cislo_pracovnika")] = store::FieldDef::of("Cislo_pracovnika", store::FieldType::SmallInt);
    f.db.createTable(older);
    f.db.insert("Blok12", {{"Cislo_pracovnika", 5}});

    CardValues card = read_card(f.db, id);
    const CardIdentity shown = identity_of(card);
    // 40000 is beyond the 32767 of a 16-bit column. The street changes too, to show that the
    // card's own row is undone with the rest.
    card.insert({{"Cislo", 40000}, {"Jmeno", "Honza"}, {"Ulice", "Nová 1"}});
    try {
        save_card(f.db, card, shown);
        ADD_FAILURE() << "the failing write was not reported";
    } catch (const std::exception& e) {
        EXPECT_NE(QString::fromUtf8(e.what()).indexOf("Blok12"), -1) << e.what();
    }

    const CardValues after = read_card(f.db, id);
    EXPECT_EQ(after.value("Cislo").toInt(), 5);
    EXPECT_EQ(after.value("Jmeno").toString(), "Jan");
    EXPECT_TRUE(after.value("Ulice").toString().isEmpty());
    // Guards the loop: with a short list its checks would pass while looking at almost nothing.
    ASSERT_GT(identity_tables(f.db).size(), 16);
    for (const QString& table : identity_tables(f.db)) {
        SCOPED_TRACE(table.toStdString());
        EXPECT_EQ(f.rows_of(table, 40000), 0);
        // The tables seeded here must hold the employee exactly once; the others on the list were
        // empty before and must still be.
        const bool named = table.startsWith("Hrube") || table.startsWith("Listin") || table == "Deti" || table == "Blok12";
        EXPECT_EQ(f.rows_of(table, 5), named ? 1 : 0);
    }
    EXPECT_EQ(f.db.scalar("SELECT COUNT(*) FROM Listin12 WHERE Jmeno = 'Jan'").toInt(), 1);
}

TEST(EmployeeCard, RenumberingKilledAtAnyStepLeavesTheEmployeeWholeUnderOneNumber) {
    // Held outside the lambdas: the first one builds the folder, the second examines what the kill
    // left in it.
    std::unique_ptr<PayrollFolder> folder;
    qint64 id = 0;
    test::kill_at_every_write_step(
        [&](int step) {
            // Each step starts from a fresh folder, since the one before may be left half changed
            // or already renumbered.
            folder = std::make_unique<PayrollFolder>();
            PayrollFolder& f = *folder;
            id = f.card(5, "Novák", "Jan");
            for (int m : {1, 2, 12}) {
                f.month_rows("Hrube", m, 5, "Novák", "Jan");
                f.month_rows("Listin", m, 5, "Novák", "Jan");
                f.month_rows("Blok", m, 5, {}, {});
            }
            f.db.insert("Deti", {{"Cislo_pracovnika", 5}, {"Jmeno", "Eva"}});
            f.db.insert("Fixni", {{"Cislo_pracovnika", 5}, {"Sloupec", 60}});
            f.other_rows(5);
            return test::killed_at_write_step(step, [&] {
                // A connection of its own, opened inside the part that gets killed; f.db stays for
                // the checks.
                store::Database db(f.temp.path());
                CardValues card = read_card(db, id);
                const CardIdentity shown = identity_of(card);
                card.insert({{"Cislo", 15}, {"Prijmeni", "Nový"}});
                save_card(db, card, shown);
            });
        },
        [&](const std::string& where) {
            PayrollFolder& f = *folder;
            SCOPED_TRACE(where);
            // The next write into the folder finishes or throws away what the killed program left.
            f.db.insert("Zdr_poj", {{"Cislo", 12}, {"Nazev", "OZP"}});
            // Either number is a right outcome, depending on how far the save got. What must not
            // occur is a mix, so the number found on the card is required in each listed table and
            // the other one in none.
            const int number = read_card(f.db, id).value("Cislo").toInt();
            EXPECT_TRUE(number == 5 || number == 15) << number;
            const int other = number == 5 ? 15 : 5;
            for (const QString& table : identity_tables(f.db)) {
                SCOPED_TRACE(table.toStdString());
                EXPECT_EQ(f.rows_of(table, other), 0);
                EXPECT_GE(f.rows_of(table, number), 1);
            }
            EXPECT_EQ(f.db.scalar("SELECT Kdo_plati_dan FROM Os_karty WHERE Cislo = 1005").toInt(), number);
            // The surname has to match the number: Novák goes with 5, Nový with 15.
            EXPECT_EQ(f.db.scalar("SELECT COUNT(*) FROM Hrube12 WHERE Prijmeni = ?", {number == 5 ? "Novák" : "Nový"}).toInt(), 1);
            return number == 5;
        },
        "journal");
}

TEST(EmployeeList, FilterOrderDeletionAndFreeNumbers) {
    PayrollFolder f;
    const qint64 jan = f.card(1, "Novák", "Jan");
    f.card(2, "Adamová", "Zuzana");
    const qint64 petr = f.card(5, "Černý", "Petr");
    f.card(6, "Dvořák", "Adam");
    f.card(9, "Bílá", "Eva");
    f.db.exec("UPDATE Os_karty SET Cssz_druh_cinnosti = 'T', klice = 'sklad; noční' WHERE Cislo = 5");
    // Employee 6 has Adam as first name but an employment that has ended, so the active filter
    // combined with the name ADAM must leave him out.
    f.db.exec("UPDATE Os_karty SET Cssz_druh_cinnosti = 'A', pomer_do = '2026-01-31' WHERE Cislo = 6");
    f.db.insert("Deti", {{"Cislo_pracovnika", 1}, {"Jmeno", "Eva"}});

    auto numbers = [&](const EmployeeFilter& filter) {
        QList<int> list;
        for (const EmployeeRow& r : filtered_employees(f.db, filter)) list << r.number;
        return list;
    };
    EmployeeFilter filter;
    EXPECT_EQ(numbers(filter), QList<int>({1, 2, 5, 6, 9}));
    filter.order = EmployeeFilter::Order::Surname;
    EXPECT_EQ(numbers(filter), QList<int>({2, 9, 5, 6, 1}));  // Č after C in Czech order
    filter = {};
    filter.dpp = true;
    EXPECT_EQ(numbers(filter), QList<int>({5}));
    // dpp is still set: the two flags widen the choice, T or A, rather than narrow it.
    filter.dpc = true;
    EXPECT_EQ(numbers(filter), QList<int>({5, 6}));
    filter = {};
    filter.active = true;
    filter.name = "ADAM";
    EXPECT_EQ(numbers(filter), QList<int>({2}));
    filter = {};
    // Matches one key of the list "sklad; noční" whatever its case, accented letters included.
    filter.keys = "NOČNÍ";
    EXPECT_EQ(numbers(filter), QList<int>({5}));
    filter = {};
    filter.has_children = true;
    EXPECT_EQ(numbers(filter), QList<int>({1}));
    filter = {};
    // Number text that does not parse is an error; it does not yield an empty or a full list.
    filter.number = "1 OR 1=1";
    EXPECT_THROW(filtered_employees(f.db, filter), ActionError);
    filter = {};
    filter.marked = true;
    EXPECT_TRUE(numbers(filter).isEmpty());
    // Takes the record id, not the employee number; a second call takes the mark off.
    toggle_mark(f.db, petr);
    EXPECT_EQ(numbers(filter), QList<int>({5}));
    toggle_mark(f.db, petr);
    EXPECT_TRUE(numbers(filter).isEmpty());

    // Gaps are sought from 1 up to the highest number used: 3, 4, 7 and 8 make a count of 4. A gap
    // of one number is shown without a range.
    const FreeNumbers gaps = free_numbers(card_numbers(f.db));
    EXPECT_EQ(gaps.lines, QStringList({"3 až 4", "7 až 8"}));
    EXPECT_EQ(gaps.count, 4);
    EXPECT_EQ(free_numbers({2, 4}).lines, QStringList({"1", "3"}));

    f.month_rows("Hrube", 3, 5, "Černý", "Petr");
    f.month_rows("Listin", 3, 5, "Černý", "Petr");
    // Pay rows forbid a deletion, while a child of employee 1 brings just a warning and is deleted
    // along with the card.
    EXPECT_EQ(deletion_refusals(f.db, 5),
              QStringList({"- má hodnoty v hrubých mzdách 03", "- má hodnoty ve výplatní listině 03"}));
    EXPECT_TRUE(deletion_refusals(f.db, 1).isEmpty());
    EXPECT_EQ(deletion_warnings(f.db, 1), QStringList({"- pracovník 1 má údaje v souboru \"DETI.DB\""}));
    delete_employee(f.db, jan, 1);
    EXPECT_EQ(f.rows_of("Deti", 1), 0);
    EXPECT_EQ(card_numbers(f.db), QList<int>({2, 5, 6, 9}));
}
