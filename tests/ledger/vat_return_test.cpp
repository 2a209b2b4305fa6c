/*
 * Computes VAT returns from journal rows and compares them with figures worked out by hand, then
 * tests the parts that feed the computation. Postings go into a journal database fixture;
 * compute_vat_return sums them by VAT code and by account pattern, and recalculate_vat_totals
 * derives the totals from the fields. Further tests cover the period, the conversion between old
 * and new codes, the stored table of accounts per row, the rules that sort journal rows into
 * purchases and sales, and the saved form header. Field values are text, as the form shows them.
 */
#include "ledger/core/vat/vat_code_conversion.h"
#include "ledger/core/vat/vat_return.h"
#include "ledger/core/vat/vat_return_header.h"
#include "ledger/core/vat/vat_row_rules.h"
#include "ledger/core/vat/vat_row_table.h"
#include "platform/file_error.h"
#include "recap_journal_fixture.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::ledger;

namespace {

// A journal row carrying VAT in one group; the rest of the row does not enter the return.
test::JournalRow vat_posting(int month, VatGroup group, int code, double base, double tax, int year = 2026) {
    // The VAT group decides which three columns hold the code, base and tax. Debit and credit stay
    // 0, so these rows add nothing to the rows computed from accounts.
    const VatGroupColumns c = vat_group_columns(group);
    return {month, year, 1, 343, 0, 0.0, 0.0,
            {{QString::fromLatin1(c.code), code}, {QString::fromLatin1(c.base), base}, {QString::fromLatin1(c.tax), tax}}};
}

test::JournalRow account_posting(int su, int au, double debit, double credit, int month = 2) {
    // No VAT columns are filled, so the row counts by its account alone. The default month 2 lies
    // within the January to March period.
    return {month, 2026, 1, su, au, debit, credit};
}

} // namespace

// Every figure below is worked out by hand from the return's rules: each code's sums rounded to
// whole crowns half to even before they meet in a row, old codes asked with the new, account rows
// by their analytic patterns, then the totals.
TEST(VatReturn, FixtureJournalGivesTheHandComputedReturnFieldByField) {
    test::LedgerJournalFixture f;
    using G = VatGroup;
    // Rounding per code shows in two places. Row 1 takes 1000.50 as 1000 and adds 200 from old
    // code 210, giving 1200. Row 41 takes 100.50 twice as 100, giving 200, where adding first
    // would give 201. Code 44 is asked with its first old code, 320, so the 70 under 330 stays
    // out.
    f.add({
        vat_posting(1, G::Basic, 1, 1000.50, 210.50),
        vat_posting(2, G::Basic, 210, 200.00, 42.00),  // old code of row 1
        vat_posting(3, G::Basic, 40, 2000.00, 420.00),
        vat_posting(3, G::Basic, 140, 1001.50, 210.30),
        vat_posting(2, G::Basic, 25, 5000.00, 0.0),
        vat_posting(1, G::Basic, 3, 10000.00, 2100.00),
        vat_posting(1, G::Basic, 43, 10000.00, 2100.00),
        vat_posting(2, G::Basic, 10, 3000.00, 630.00),
        vat_posting(1, G::Reduced1, 2, 100.50, 12.06),
        vat_posting(1, G::Reduced1, 41, 100.50, 12.50),
        vat_posting(2, G::Reduced1, 141, 100.50, 12.06),
        vat_posting(3, G::Reduced1, 320, 50.00, 6.00),  // first old code of row 44
        vat_posting(3, G::Reduced1, 330, 70.00, 8.40),  // a later old code of row 44: not asked
        vat_posting(3, G::Reduced2, 35, 10.00, 1.00),
        vat_posting(4, G::Basic, 1, 99999.00, 20999.00),        // after the period
        vat_posting(1, G::Basic, 1, 88888.00, 18666.00, 2025),  // another year
        account_posting(604, 100, 0, 8000), account_posting(604, 199, 0, 2000),
        account_posting(604, 200, 0, 500),  account_posting(604, 5, 0, 300),
        account_posting(602, 0, 0, 700.60), account_posting(602, 7, 0, 100),
        account_posting(22, 1, 12000, 0),   account_posting(648, 3, 0, 150),
        account_posting(604, 150, 0, 1000, 5),  // after the period
    });
    // Several lines may feed one row: for row 20, pattern 1** takes 8000 and 2000 and pattern 5
    // takes 300, while analytic 200 fits neither, giving 10300. The line for row 31 must have no
    // effect, although its blank pattern would match every 604 posting.
    const QList<VatRowAccount> accounts{
        {0, 20, 604, "1**"}, {0, 20, 604, "5"}, {0, 50, 602, ""}, {0, 47, 22, ""},
        {0, 51, 648, "0**"}, {0, 31, 604, ""},  // rows 30-31 are typed in by the user
    };

    const VatReturnFields got = compute_vat_return(f.db(), 2026, 1, 3, accounts);

    // Fields not listed below must keep the empty return's value, so an amount landing in a wrong
    // field is noticed.
    VatReturnFields want = empty_vat_return();
    // The totals follow from the rows: 46a is 420 + 12 + 2100 + 6 = 2538, 46b is 210 + 12 = 222,
    // and 62 is 252 + 13 + 2100 + 630 = 2995. Field 64 is the difference, 2995 - 2538 = 457.
    const QList<std::pair<const char*, const char*>> expected{
        {"1a", "1200"}, {"1b", "252"},   {"2a", "110"},  {"2b", "13"},    {"3a", "10000"}, {"3b", "2100"},
        {"10a", "3000"}, {"10b", "630"}, {"20", "10300"}, {"25", "5000"},
        {"40a", "3002"}, {"40b", "420"}, {"40c", "210"},  {"41a", "200"}, {"41b", "12"},   {"41c", "12"},
        {"43a", "10000"}, {"43b", "2100"}, {"44a", "50"}, {"44b", "6"},
        {"46a", "2538"}, {"46b", "222"}, {"47a", "12000"}, {"50", "801"}, {"51a", "150"},
        {"62", "2995"},  {"63", "2538"}, {"64", "457"},
    };
    for (const auto& [field, value] : expected) want[QString::fromLatin1(field)] = QString::fromLatin1(value);
    for (const QString& field : vat_return_field_names())
        EXPECT_EQ(got.value(field).toStdString(), want.value(field).toStdString()) << "field " << field.toStdString();
}

TEST(VatReturn, TotalsFollowTheCoefficientTheBalanceAndTheSupplementaryKind) {
    // A coefficient and kind of return with the expected later fields; field 46a is 1500 and 46b
    // is 1000 in each case.
    struct Case {
        const char* name;
        const char* coefficient;
        bool supplementary;
        const char *r52b, *r62, *r63, *r64, *r65, *r66;
    };
    // Output tax 1000, full deduction 1500, reduced deduction 1000.
    const Case cases[] = {
        {"no coefficient", "0", false, "0", "1000", "1500", "0", "500", "0"},
        {"coefficient 0.95 keeps the reduced deduction", "0,95", false, "1000", "1000", "2500", "0", "1500", "0"},
        {"coefficient 0.949 rounds", "0.949", false, "949", "1000", "2449", "0", "1449", "0"},
        {"empty coefficient leaves 52b onwards", "", false, "x", "x", "x", "x", "x", "x"},
        {"supplementary return", "0", true, "0", "1000", "1500", "0", "0", "-500"},
    };
    for (const Case& c : cases) {
        VatReturnFields f = empty_vat_return();
        // The marker x tells a field that was left alone from one that was computed as 0.
        for (const char* later : {"52b", "62", "63", "64", "65", "66"}) f[QString::fromLatin1(later)] = "x";
        f["1b"] = "600";
        f["2b"] = "400";
        f["40b"] = "1500";
        f["40c"] = "1000";
        f["52a"] = QString::fromLatin1(c.coefficient);
        recalculate_vat_totals(f, c.supplementary);
        EXPECT_EQ(f["46a"], "1500") << c.name;
        EXPECT_EQ(f["46b"], "1000") << c.name;
        const std::pair<const char*, const char*> checks[] = {{"52b", c.r52b}, {"62", c.r62}, {"63", c.r63},
                                                              {"64", c.r64}, {"65", c.r65}, {"66", c.r66}};
        for (const auto& [field, value] : checks)
            EXPECT_EQ(f[QString::fromLatin1(field)].toStdString(), value) << c.name << ": " << field;
    }
    // A typed field that is not a whole number stops the totals there.
    VatReturnFields f = empty_vat_return();
    // Field 42b goes into 46a, so the old 7 must stay rather than be replaced by a sum that skips
    // the bad value.
    f["42b"] = "12a";
    f["46a"] = "7";
    recalculate_vat_totals(f, false);
    EXPECT_EQ(f["46a"], "7");
}

TEST(VatReturn, PeriodIsAMonthAQuarterOrARangeOfDays) {
    const VatReturnPeriod one = vat_return_period(5, 5, 2026);
    EXPECT_EQ(one.month, "5");
    EXPECT_EQ(one.quarter, "");
    EXPECT_EQ(one.year, "2026");
    const VatReturnPeriod quarter = vat_return_period(4, 6, 2026);
    EXPECT_EQ(quarter.quarter, "2");
    EXPECT_EQ(quarter.month, "");
    EXPECT_EQ(quarter.from, "");
    // Three months, but not a calendar quarter, so it becomes a range: the month is the last one,
    // the year is left empty, and the days run from the first of February to the end of April.
    const VatReturnPeriod range = vat_return_period(2, 4, 2024);
    EXPECT_EQ(range.month, "4");
    EXPECT_EQ(range.year, "");
    EXPECT_EQ(range.from, "1.2.2024");
    EXPECT_EQ(range.to, "30.4.2024");
    // The last day comes from the calendar: 2024 is a leap year.
    EXPECT_EQ(vat_return_period(1, 2, 2024).to, "29.2.2024");
}

TEST(VatCodes, OldAndNewCodesConvertByTheFirstListedPair) {
    // A code without a pair, such as 999, comes back unchanged.
    const std::pair<int, int> old_to_new[] = {{210, 1}, {540, 51}, {330, 44}, {1, 1}, {999, 999}, {0, 0}};
    for (const auto& [from, to] : old_to_new) EXPECT_EQ(old_to_new_vat_code(from), to) << from;
    // The two directions are not inverses: 330 becomes 44, yet 44 goes back to 320, the first old
    // code listed for it.
    const std::pair<int, int> new_to_old[] = {{44, 320}, {45, 325}, {144, 321}, {145, 326}, {51, 520}, {10, 10}};
    for (const auto& [from, to] : new_to_old) EXPECT_EQ(new_to_old_vat_code(from), to) << from;
    for (int code : {46, 47, 49, 132, 14, 0}) EXPECT_FALSE(vat_basis_code_allowed(code)) << code;
    for (int code : {1, 13, 26, 48, 131, 35, 39, 145}) EXPECT_TRUE(vat_basis_code_allowed(code)) << code;
}

TEST(VatRowTable, PatternsTakeAnalyticAccountsDigitByDigitAndBlankTakesAll) {
    // A pattern with its account, a journal row's account, and whether the two should match.
    struct Case {
        int su;
        const char* pattern;
        int row_su, row_au;
        bool match;
    };
    // Both sides are compared as three digits with leading zeros, and a star takes any digit.
    // Analytic 5 therefore reads as 005 and fits pattern 5 but not 1**, and 99 reads as 099 and
    // fits 0**. A blank pattern takes every analytic of its own account, but account 0 matches
    // nothing.
    const Case cases[] = {
        {604, "1**", 604, 100, true}, {604, "1**", 604, 199, true}, {604, "1**", 604, 200, false},
        {604, "1**", 604, 5, false},  {604, "5", 604, 5, true},     {604, "5", 604, 105, false},
        {604, "0**", 604, 99, true},  {604, "0**", 604, 100, false}, {604, "", 604, 731, true},
        {604, "", 605, 1, false},     {0, "", 0, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vat_account_matches(c.su, QString::fromLatin1(c.pattern), c.row_su, c.row_au), c.match)
            << c.su << "/" << c.pattern << " against " << c.row_su << "/" << c.row_au;
}

TEST(VatRowTable, EntryFaultsListEveryFaultAndAllowAnEmptyAu) {
    // Row and account are checked independently, so both faults appear in one answer, the row's
    // first. An empty entry gets its own text instead of the range message.
    EXPECT_EQ(vat_row_entry_faults("26", "0", ""),
              (QStringList{"Řádek není 20-24, 30-31 nebo 50-51", "SU musí být v rozmezí 1-999"}));
    EXPECT_EQ(vat_row_entry_faults("", "", ""), (QStringList{"Zadejte Číslo řádku", "Zadejte SU"}));
    EXPECT_TRUE(vat_row_entry_faults("20", "604", "").isEmpty());
    EXPECT_TRUE(vat_row_entry_faults("51", "999", "1**").isEmpty());
}

TEST(VatRowTable, IsCreatedOnceAndReadInRowOrder) {
    test::LedgerJournalFixture f;
    // The result says whether the table was made by this call, so a second call returns false and
    // leaves it in place.
    EXPECT_TRUE(ensure_vat_row_table(f.db()));
    EXPECT_FALSE(ensure_vat_row_table(f.db()));
    add_vat_row_account(f.db(), {0, 50, 602, ""});
    // The id given in the record is 0; the one the table assigns is returned and is needed for the
    // update below.
    const qint64 id = add_vat_row_account(f.db(), {0, 20, 604, "1**"});
    add_vat_row_account(f.db(), {0, 20, 311, "5"});
    update_vat_row_account(f.db(), {id, 21, 604, "2**"});
    QList<VatRowAccount> rows = read_vat_row_accounts(f.db());
    // Added as 50, 20, 20 and with one 20 changed to 21, the rows must come back as 20, 21, 50.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].row, 20);
    EXPECT_EQ(rows[0].su, 311);
    EXPECT_EQ(rows[1].row, 21);
    EXPECT_EQ(rows[1].au, "2**");
    delete_vat_row_account(f.db(), rows[0].id);
    EXPECT_EQ(read_vat_row_accounts(f.db()).size(), 2);
}

TEST(VatRowRules, TaxBaseIsCutAndTheCashAccountCountsByItsSide) {
    // 10 * 100 / 21 is 47.619, cut to 47.61 rather than rounded to 47.62. A negative tax is cut
    // towards zero as well, so a correction cancels the original exactly. Rate 0 gives 0 instead
    // of dividing by zero.
    EXPECT_DOUBLE_EQ(vat_base_of_tax(21, 10), 47.61);
    EXPECT_DOUBLE_EQ(vat_base_of_tax(21, -10), -47.61);
    EXPECT_DOUBLE_EQ(vat_base_of_tax(21, 210), 1000.00);
    EXPECT_DOUBLE_EQ(vat_base_of_tax(0, 210), 0);

    LedgerControlRecord control;
    control.cash_account = 211;
    control.vat_account = 343;
    control.supplier_vat_accounts[0] = 321;
    control.customer_vat_accounts[0] = 311;
    control.supplier_other_accounts[0] = 325;
    // The three rates are those of the basic, first reduced and second reduced groups; 0 means the
    // group is not in use.
    const VatRowRules rules(control, {21, 12, 0});
    // A cash row is a purchase or a sale depending on which of its two amounts is filled, so the
    // same account gives opposite answers here.
    EXPECT_TRUE(rules.is_purchase({211, 0, 0, 500}));
    EXPECT_FALSE(rules.is_purchase({211, 0, 500, 0}));
    EXPECT_TRUE(rules.is_sale({211, 0, 500, 0}));
    EXPECT_FALSE(rules.is_sale({211, 0, 0, 500}));
    // A supplier VAT account counts whatever its amounts are, even with both at 0.
    EXPECT_TRUE(rules.is_purchase({321, 0, 0, 0}));
    EXPECT_FALSE(rules.is_purchase({325, 0, 0, 100}));  // open items the VAT report does not follow
    EXPECT_TRUE(rules.is_invoice({325, 0, 0, 100}));
    EXPECT_FALSE(rules.is_invoice({311, 0, 0, 100}));
    // Analytic 121 is accepted for the 21 percent group when that group is asked about directly,
    // though vat_account_group below finds no group for it.
    EXPECT_TRUE(rules.is_vat_account({343, 121, 0, 0}, VatGroup::Basic));
    EXPECT_TRUE(rules.is_vat_account({343, 12, 0, 0}, VatGroup::Reduced1));
    // No second reduced rate: analytic 0 of the VAT account belongs to no group.
    EXPECT_FALSE(rules.is_vat_account({343, 0, 0, 0}, VatGroup::Reduced2));
    EXPECT_FALSE(rules.vat_account_group({343, 0, 0, 0}).has_value());
    EXPECT_EQ(rules.vat_account_group({343, 21, 0, 0}), VatGroup::Basic);
    EXPECT_FALSE(rules.vat_account_group({343, 121, 0, 0}).has_value());
}

TEST(VatReturnHeader, EmptyCountsReadAsDefaultsAndABadCountWritesNothing) {
    test::TempFolder temp;
    const QString ini = temp.path() + "/Nastaveni.ini";
    VatReturnHeader h;
    // The count of sheets is left empty and that of attachments blank, to show what each reads
    // back as. The quotes in the name must survive the settings file.
    h.texts["FinancniUrad"] = "Brno";
    h.texts["Pravnicka1"] = "Statek \"U lípy\" s.r.o.";
    h.duvody = "oprava";
    h.sheets = "";
    h.attachments = " ";
    h.payer_type = 2;
    h.no_section_c = true;
    h.save(ini);
    const VatReturnHeader back = VatReturnHeader::load(ini);
    EXPECT_EQ(back.text("FinancniUrad"), "Brno");
    EXPECT_EQ(back.text("Pravnicka1"), "Statek \"U lípy\" s.r.o.");
    // The reasons text does not come back from the file, although it was set before saving.
    EXPECT_EQ(back.duvody, "");
    EXPECT_EQ(back.sheets, "1");
    EXPECT_EQ(back.attachments, "0");
    EXPECT_EQ(back.payer_type, 2);
    EXPECT_TRUE(back.no_section_c);

    VatReturnHeader bad = back;
    bad.texts["FinancniUrad"] = "Praha";
    // The counts must be checked before the first value is written: the changed office name is
    // valid, and the old one must still be in the file after the refusal.
    bad.attachments = "dva";
    EXPECT_THROW(bad.save(ini), FileError);
    EXPECT_EQ(VatReturnHeader::load(ini).text("FinancniUrad"), "Brno");
}
