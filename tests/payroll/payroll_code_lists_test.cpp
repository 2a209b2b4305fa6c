/*
 * Checks the rules for fixed items, bank details, insurers, machines, external inputs and posting
 * rules, mostly against a database founded in a temporary folder. The tests usually ask a fault
 * function first, then save, then read the stored columns back with plain SQL, so a refusal and
 * its effect on the table are both seen. Saving writes the new row's id into the passed object,
 * and later queries, updates and deletes depend on that id. Every test builds its own folder, so
 * no rows pass between tests.
 */
#include "payroll/core/code_lists/external_inputs.h"
#include "payroll/core/code_lists/insurers.h"
#include "payroll/core/code_lists/machines.h"
#include "payroll/core/code_lists/posting_rules.h"
#include "payroll/core/control/payroll_settings_record.h"
#include "payroll/core/firm/payroll_founding.h"
#include "payroll/core/fixed/fixed_items.h"
#include "payroll/core/queries/bank_details.h"
#include "payroll/core/queries/payroll_lookups.h"
#include "platform/store/database.h"
#include "shared/core/action_error.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::payroll;

namespace {

// A payroll folder with the proposed layout (benefits 7-8, deductions 13-14, advance 17) and
// three cards.
struct Payroll {
    // The members are initialised in declaration order before this body runs, so temp has to stay
    // declared above db, which opens on its path. The settings file is loaded after the founding
    // because it lies in the founded folder. The card numbers leave a gap at 3 and 4, which the
    // range test for bulk actions uses.
    Payroll() {
        found_payroll_folder(temp.path(), 2026, "/");
        layout = PayrollSettingsRecord::load(temp.file("rid_mzdy.idx"));
        db.exec("INSERT INTO Os_karty (Cislo, Prijmeni, Jmeno) VALUES (1, 'Novák', 'Jan'), (2, 'Nováková', 'Eva'),"
                " (5, 'Svoboda', 'Petr')");
    }
    test::TempFolder temp;
    store::Database db{temp.path()};
    PayrollSettingsRecord layout;
};

// An unsaved deduction (id 0) of 500 for employee 1 in column 13. The specific symbol stays empty
// because complete details do not need one.
FixedItem deduction(const QString& account, const QString& code, const QString& vs, const QString& ks) {
    return {0, 1, 13, "500", {account, code, vs, ks, ""}};
}

} // namespace

// An account starting with "ne", in either case, means no bank transfer and must come without
// symbols. A real account needs the bank code, the variable symbol and the constant symbol, while
// the specific one may be empty. Wholly empty details count as complete, but a blank account
// beside a filled bank code does not.
TEST(BankDetails, CompleteWhenTheAccountKindGetsItsSymbols) {
    struct Case {
        BankDetails details;
        bool complete;
    };
    const Case cases[] = {
        {{"ne", "", "", "", ""}, true},
        {{"NEposílat", "", "", "", ""}, true},
        {{"ne", "", "123", "", ""}, false},
        {{"19-2000145399", "0800", "123", "558", ""}, true},
        {{"19-2000145399", "0800", "123", "", ""}, false},
        {{"19-2000145399", "", "123", "558", "9"}, false},
        {{"", "", "", "", ""}, true},
        {{"  ", "0800", "", "", ""}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(bank_details_complete(c.details), c.complete) << c.details.account.toStdString();
}

TEST(FixedItems, ABadAccountOrColumnIsRefusedAndNothingWritten) {
    Payroll p;
    struct Case {
        FixedItem item;
        QString fault;
    };
    // Each row breaks one rule. Column 0 lies outside the intervals too, yet it gets the message
    // for a missing column, so that check comes before the interval check.
    const Case cases[] = {
        {{0, 0, 13, "500", {}}, "Nezadali jste číslo pracovníka."},
        {{0, 1, 0, "500", {}}, "Nezadali jste sloupec."},
        {{0, 1, 9, "500", {}}, "Sloupec musí být v intervalu 7 - 8 nebo 13 - 14 nebo 17."},
        {{0, 1, 7, "", {}}, "Nezadali jste koruny."},
        {deduction("19-2000145399", "0800", "", "558"), fixed_item_bank_message},
        {deduction("ne", "0800", "", ""), fixed_item_bank_message},
    };
    for (const Case& c : cases) {
        // Works on a copy because the cases are const and saving may write to the item.
        FixedItem item = c.item;
        const auto fault = fixed_item_fault(item, p.layout, fixed_item_bank_message);
        // An assertion rather than an expectation, since the next line dereferences the fault.
        ASSERT_TRUE(fault) << c.fault.toStdString();
        EXPECT_EQ(fault->message, c.fault);
        EXPECT_THROW(save_fixed_item(p.db, item, p.layout), ActionError);
    }
    EXPECT_EQ(p.db.scalar("SELECT COUNT(*) FROM Fixni").toInt(), 0);
}

// Follows one item of each kind through saving. Bank codes are stored as numbers, so "0800"
// becomes 800. The benefit is given full bank details, yet its account reads back empty, and its
// negative amount is accepted.
TEST(FixedItems, SavedItemsKeepBankDetailsOnlyForDeductions) {
    Payroll p;
    FixedItem item = deduction("19-2000145399", "0800", "123", "558");
    save_fixed_item(p.db, item, p.layout);
    FixedItem benefit{0, 2, 7, "-150", {"19-2000145399", "0800", "1", "2", ""}};
    save_fixed_item(p.db, benefit, p.layout);
    FixedItem advance{0, 5, 17, "2000", {}};
    save_fixed_item(p.db, advance, p.layout);
    EXPECT_EQ(p.db.scalar("SELECT Kod_banky FROM Fixni WHERE Pocitadlo = ?", {item.id}).toInt(), 800);
    EXPECT_EQ(p.db.scalar("SELECT Ucet FROM Fixni WHERE Pocitadlo = ?", {benefit.id}).toString(), "");
    EXPECT_EQ(p.db.scalar("SELECT Kcs FROM Fixni WHERE Pocitadlo = ?", {benefit.id}).toInt(), -150);
    // The item now carries its id, so this save replaces the row instead of adding one: the total
    // for column 13 becomes 650, not 500 + 650 = 1150.
    item.amount = "650";
    save_fixed_item(p.db, item, p.layout);
    const QList<ColumnTotal> totals = fixed_item_totals(p.db);
    ASSERT_EQ(totals.size(), 3);
    // Totals come in column order 7, 13, 17, although the deduction was saved first.
    EXPECT_EQ(totals[0].column, 7);
    EXPECT_DOUBLE_EQ(totals[1].amount, 650);
    EXPECT_EQ(employee_name_text(p.db, 2), "  Nováková  Eva");
    // A number without a card gives a notice in place of the name, not an error.
    EXPECT_EQ(employee_name_text(p.db, 9), "  pracovník není v souboru");
}

TEST(FixedItems, BulkActionsTakeBenefitAndDeductionColumnsOnly) {
    Payroll p;
    // Column 17 is valid for a single item, as the advance, but bulk actions refuse it. An empty
    // text means the column is accepted.
    EXPECT_EQ(bulk_column_fault(p.layout, 17), "Sloupec 17 neodpovídá intervalu dávek ani srážek.");
    EXPECT_EQ(bulk_column_fault(p.layout, 14), "");
    EXPECT_EQ(add_column_to_employees(p.db, 1, 999999, 14), 3);
    // The range 2 to 4 meets card 2 alone. That employee already has a column 14 item from the
    // line before, and a second one is added all the same, which makes 3 + 1 = 4 rows.
    EXPECT_EQ(add_column_to_employees(p.db, 2, 4, 14), 1);
    // Zeroing changes the amounts but keeps the rows, so the delete below still finds four.
    EXPECT_EQ(zero_column_amounts(p.db, 14), 4);
    EXPECT_EQ(delete_column_items(p.db, 14), 4);
    EXPECT_EQ(p.db.scalar("SELECT COUNT(*) FROM Fixni").toInt(), 0);
}

TEST(FixedItems, ArchiveLineGivesTheDetailsBack) {
    const BankDetails in{"1234567890123456789", "0800", "1234567890", "0308", "77"};
    const QString line = archive_line(in);
    // The line keeps its full width even though the codes and symbols are shorter than their
    // fields; reading back strips the padding and the leading zeros, so "0308" returns as "308".
    EXPECT_EQ(line.size(), 58);
    const BankDetails out = from_archive_line(line);
    EXPECT_EQ(out.account, in.account);
    EXPECT_EQ(out.bank_code, "800");
    EXPECT_EQ(out.variable_symbol, "1234567890");
    EXPECT_EQ(out.constant_symbol, "308");
    EXPECT_EQ(out.specific_symbol, "77");
    // A prefixed account keeps its last digits.
    EXPECT_EQ(from_archive_line(archive_line({"123456-1234567890", "0100", "1", "558", ""})).account, "123456-1234567890");
}

// A new year's record has no columns assigned, so a reason text comes back until the proposed
// layout is applied. The structure list takes column names from the callback, pads numbers to two
// digits and parts the groups with 40 dashes.
TEST(FixedItems, UnavailableWithoutBenefitsDeductionsAndAdvance) {
    PayrollSettingsRecord r = PayrollSettingsRecord::new_for_year(2026, "/");
    EXPECT_FALSE(fixed_items_unavailable(r).isEmpty());
    apply_proposed_layout(r);
    EXPECT_TRUE(fixed_items_unavailable(r).isEmpty());
    const QStringList lines = fixed_item_structure(r, [](int c) { return QString("s%1").arg(c); });
    EXPECT_EQ(lines, (QStringList{"Dávka: 07-s7", "Dávka: 08-s8", QString(40, '-'), "Srážka: 13-s13", "Srážka: 14-s14",
                                  QString(40, '-'), "17-s17"}));
}

TEST(Insurers, ListInNumberOrderWithDuplicatesAndNamesInTheLookup) {
    Payroll p;
    Insurer fund{0, 55, "Penzijní fond", {"", "", "", "", ""}, ""};
    Insurer vzp{0, 1, "VZP", {"1011-7925201", "0710", "123", "", ""}, "111"};
    Insurer second{0, 1, "VZP pobočka", {}, "111"};
    // Saves through pointers so that the ids land in the named objects, which second.id and
    // fund.id rely on below. The fund goes in first to show that the list is ordered by number,
    // not by insertion.
    for (Insurer* i : {&fund, &vzp, &second}) save_insurer(p.db, *i);
    const QList<Insurer> list = read_insurers(p.db);
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].name, "VZP");
    EXPECT_EQ(list[1].name, "VZP pobočka");
    EXPECT_EQ(list[2].number, 55);
    // An empty bank code is stored as 0 and must read back as empty, not as "0".
    EXPECT_EQ(list[1].bank.bank_code, "");
    EXPECT_EQ(p.db.scalar("SELECT Kod_banky FROM Zdr_poj WHERE Pocitadlo = ?", {second.id}).toInt(), 0);
    EXPECT_EQ(list[0].bank.bank_code, "710");
    PayrollLookups lookups;
    lookups.readInsurers(p.db);
    // Two insurers share number 1; the lookup gives the name of the first in the list.
    EXPECT_EQ(lookups.insurerName(1), "VZP");
    EXPECT_EQ(lookups.insurerName(7), "neznámá pojišťovna");
    delete_insurer(p.db, fund.id);
    EXPECT_EQ(read_insurers(p.db).size(), 2);
}

// The flag picks the number range: 50 is still accepted with false, and 51 is where the range for
// true begins. Changing the kind moves a number that no longer fits to the start of the new range
// (0 becomes 51, 51 becomes 0), while 60 already fits and stays.
TEST(Insurers, NumbersFollowTheKind) {
    EXPECT_EQ(number_for_kind(0, true), 51);
    EXPECT_EQ(number_for_kind(51, false), 0);
    EXPECT_EQ(number_for_kind(60, true), 60);
    EXPECT_EQ(insurer_number_fault(30, true), "Číslo není v platném rozsahu.");
    EXPECT_EQ(insurer_number_fault(51, false), "Číslo není v platném rozsahu.");
    EXPECT_EQ(insurer_number_fault(50, false), "");
    EXPECT_EQ(insurer_number_fault(99, true), "");
}

TEST(Machines, RefusedInOrderAndStoredWithTheRate) {
    Payroll p;
    // A rate of "0" counts as not entered, like an empty one.
    Machine m{0, "12", "518", "", "", "5", "0"};
    EXPECT_EQ(machine_fault(m)->message, "Nezadali jste sazbu.");
    EXPECT_THROW(save_machine(p.db, m), ActionError);
    // The rate is typed with a decimal comma and stored as the number 350.5.
    m.rate = "350,50";
    m.centre = "99";
    save_machine(p.db, m);
    Machine twin = m;
    // Clearing the id makes the copy a new row; the same machine number and centre may occur
    // twice.
    twin.id = 0;
    save_machine(p.db, twin);
    EXPECT_EQ(p.db.scalar("SELECT COUNT(*) FROM Stroje WHERE Stroj = 12 AND St = 99").toInt(), 2);
    EXPECT_DOUBLE_EQ(p.db.scalar("SELECT Sazba FROM Stroje WHERE Pocitadlo = ?", {m.id}).toDouble(), 350.5);
    // Everything is missing here, yet the machine number is reported, so it is checked first; the
    // next case shows the synthetic account coming before the output.
    EXPECT_EQ(machine_fault({0, "0", "", "", "", "", ""})->message, "Nezadali jste číslo stroje.");
    EXPECT_EQ(machine_fault({0, "3", "0", "", "", "", ""})->message, "Nezadali jste syntetický účet.");
    EXPECT_EQ(machine_fault({0, "3", "518", "", "", "", "1"})->message, "Nezadali jste výkon.");
    m.number = "12a";
    EXPECT_THROW(save_machine(p.db, m), ActionError);
}

TEST(ExternalInputs, AllFaultsTogetherAndTheListMadeOnFirstUse) {
    Payroll p;
    // True means the table was just made, false that it already existed. It has to run before the
    // first save.
    EXPECT_TRUE(create_external_inputs_if_missing(p.db));
    EXPECT_FALSE(create_external_inputs_if_missing(p.db));
    ExternalInput input{0, "0", "0", ""};
    // Unlike the machine check, this returns every fault at once, and "0" counts as empty for the
    // work number and the rate.
    EXPECT_EQ(external_input_faults(input),
              (QStringList{"Číslo práce musí být vyplněno.", "Sazba musí být vyplněna.", "Text musí být vyplněn."}));
    input = {0, "101", "25", "Sklizeň"};
    save_external_input(p.db, input);
    EXPECT_EQ(p.db.scalar("SELECT Text FROM Vstup_ex WHERE Cislo_prace = 101").toString(), "Sklizeň");
    delete_external_input(p.db, input.id);
    EXPECT_EQ(p.db.scalar("SELECT COUNT(*) FROM Vstup_ex").toInt(), 0);
}

TEST(PostingRules, RulesNeedAColumnAndStoreTheirAccounts) {
    Payroll p;
    PostingRule rule{0, "", {"521", "100"}};
    EXPECT_THROW(save_posting_rule(p.db, PostingRuleTable::GrossWages, rule), ActionError);
    rule.column = "1";
    save_posting_rule(p.db, PostingRuleTable::GrossWages, rule);
    // Tests both accounts in one value: 521 * 1000 + 100 = 521100. Accounts go to columns by
    // position, so the fifth entry below lands in U5.
    EXPECT_EQ(p.db.scalar("SELECT U1z * 1000 + U2z FROM Uctuj_hr WHERE Sloupec = 1").toInt(), 521100);
    PostingRule other{0, "13", {"331", "", "", "", "379", "1", "", ""}};
    save_posting_rule(p.db, PostingRuleTable::OtherItems, other);
    EXPECT_EQ(p.db.scalar("SELECT U5 FROM Uctuj_ci WHERE Pocitadlo = ?", {other.id}).toInt(), 379);
}

TEST(Lookups, CentresOfAnOutputAndDaysOfAMonth) {
    test::TempFolder temp;
    store::Database ledger(temp.path());
    ledger.exec("CREATE TABLE Vykony (Pocitadlo INTEGER PRIMARY KEY, Vykon SMALLINT, Text TEXT(30), St1 SMALLINT,"
                " St2 SMALLINT, St3 SMALLINT, St4 SMALLINT, St5 SMALLINT, St6 SMALLINT, St7 SMALLINT, St8 SMALLINT,"
                " St9 SMALLINT, St10 SMALLINT, Stod SMALLINT, Stdo SMALLINT)");
    ledger.exec("CREATE INDEX By_Vykon ON Vykony (Vykon)");
    // Centres are given singly in St1 to St10 or as a range from Stod to Stdo, with -1 in unused
    // places. Output 20 allows centre 1 and the range 3 to 10, so 5 passes and 11 does not. Output
    // 30 has a start without an end, and centre 5 is refused.
    ledger.exec("INSERT INTO Vykony VALUES (1, 10, 'a', 5, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1),"
                " (2, 20, 'b', 1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 3, 10),"
                " (3, 30, 'c', -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 3, -1)");
    PayrollLookups lookups;
    lookups.readOutputs(ledger);
    // The index is a zero-based position among the outputs read, not the output number, and
    // centreAllowed takes that position.
    EXPECT_EQ(lookups.outputIndex("20"), 1);
    EXPECT_EQ(lookups.outputIndex("99"), -1);
    EXPECT_TRUE(lookups.centreAllowed(0, "5"));
    EXPECT_FALSE(lookups.centreAllowed(0, "6"));
    EXPECT_TRUE(lookups.centreAllowed(1, "5"));
    EXPECT_FALSE(lookups.centreAllowed(1, "11"));
    EXPECT_FALSE(lookups.centreAllowed(2, "5"));
    EXPECT_THROW(lookups.centreAllowed(1, "x"), ActionError);
}
