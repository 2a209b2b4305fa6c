/*
 * Checks the entry rules that work on a document in memory, along with the choice of a free batch
 * in the journal. A typical test fills an EntryDocument, lets a rule change it or report on it,
 * and compares texts or figures with worked examples. The two large fault tests share one pattern:
 * a document proved faultless is copied, spoilt, and passed with freshly computed totals through
 * general_check or invoice_check. Their outcome rests on the fixture's chart, outputs and
 * calculation units, so changing an account there can change which faults appear.
 */
#include "journal_entry_fixture.h"
#include "ledger/core/entry/code_list_lookups.h"
#include "ledger/core/entry/entry_checks.h"
#include "ledger/core/posting/free_batch.h"
#include "ledger/core/entry/open_items.h"
#include "ledger/core/entry/vat_panel_rules.h"

#include <gtest/gtest.h>

#include <functional>

using namespace morvel;
using namespace morvel::ledger;
using morvel::test::EntryFixture;
using morvel::test::set_line;

namespace {

struct BatchCase {
    QList<int> batches;
    int free;
};

// A supplier invoice that passes the invoice checks: 1000 distributed plus 210 tax equals the
// final 1210. The VAT panel repeats the same figures, and centre 5 lies in the interval 05 to 10
// that both account 518 and output 8 allow.
EntryDocument received_invoice() {
    EntryDocument doc = test::general_document();
    doc.kind = DocumentKind::Received;
    InvoicePage& inv = doc.invoice;
    inv.final_amount = QStringLiteral("1210");
    inv.taxes[0] = QStringLiteral("210");
    inv.partner_su = QStringLiteral("321");
    inv.invoice_number = QStringLiteral("2026015");
    inv.distribution[1] = {QStringLiteral("1000"), QStringLiteral("518"), {},
                           QStringLiteral("5"),    QStringLiteral("8"),   QStringLiteral("oprava střechy")};
    doc.open_items.address[0] = QStringLiteral("Stavby Novák s.r.o.");
    doc.vat.shown = true;
    doc.vat.codes[0] = QStringLiteral("40");
    doc.vat.taxes[0] = QStringLiteral("210,00");
    doc.vat.bases[0] = QStringLiteral("1000,00");
    doc.vat.vat_document = QStringLiteral("2026015");
    return doc;
}

// The totals come from the same document that is checked, so a spoilt amount reaches the balance
// check as well.
QStringList general_check(EntryDocument doc, const EntryRules& rules) {
    return general_faults(doc, rules, general_totals(doc.grid));
}

QStringList invoice_check(EntryDocument doc, const EntryRules& rules) {
    return invoice_faults(doc, rules, invoice_totals(doc));
}

} // namespace

TEST(JournalEntryBatch, FreeBatchIsTheFirstGapAboveTheLowestBatch) {
    // The search starts at the lowest batch in use, not at 1: {3, 4} gives 5 although 1 and 2 are
    // free, and {1, 2, 4} gives the gap 3. An empty list gives 1.
    const BatchCase cases[] = {{{1, 2, 4}, 3}, {{3, 4}, 5}, {{}, 1}, {{1, 2, 3}, 4}, {{2}, 3}};
    for (const BatchCase& c : cases)
        EXPECT_EQ(free_batch(c.batches), c.free) << c.batches.size();
}

TEST(JournalEntryBatch, FreeBatchOfAMonthLooksOnlyAtThatMonthOfTheYear) {
    EntryFixture f;
    const auto add = [&](int year, int month, int batch) {
        f.db.insert(journal_table_name, {{QStringLiteral("Rok_zuctovani"), year},
                                         {QStringLiteral("Mesic_zuctovani"), month},
                                         {QStringLiteral("Davka"), batch}});
    };
    EXPECT_EQ(free_batch(f.db, 2026, 3), 1);
    // Batch 4 is entered twice, as a document of two rows would be, and must count once.
    for (int batch : {1, 2, 4, 4})
        add(2026, 3, batch);
    // Batch 3 is taken in April 2026 and in March 2025, which must not close the gap in March
    // 2026. April holds 3 alone and so continues with 4, and May, being empty, starts at 1.
    add(2026, 4, 3);
    add(2025, 3, 3);
    EXPECT_EQ(free_batch(f.db, 2026, 3), 3);
    EXPECT_EQ(free_batch(f.db, 2026, 4), 4);
    EXPECT_EQ(free_batch(f.db, 2026, 5), 1);
}

TEST(JournalEntryOpenItems, DueDateIsTenDaysAfterIssueAcrossMonthAndYearEnds) {
    // Both kinds of February are covered: 20 February plus ten days is 2 March in 2026, with 28
    // days, and 1 March in the leap year 2028.
    struct Case {
        DateValue issue, due;
    } const cases[] = {
        {DateValue::fromYmd(2026, 1, 25), DateValue::fromYmd(2026, 2, 4)},
        {DateValue::fromYmd(2026, 12, 25), DateValue::fromYmd(2027, 1, 4)},
        {DateValue::fromYmd(2026, 2, 20), DateValue::fromYmd(2026, 3, 2)},
        {DateValue::fromYmd(2028, 2, 20), DateValue::fromYmd(2028, 3, 1)},
        {DateValue::fromYmd(2026, 3, 5), DateValue::fromYmd(2026, 3, 15)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(due_date_after(c.issue).toText(), c.due.toText()) << c.issue.toText().toStdString();
}

TEST(JournalEntryOpenItems, PartnerFillCompletesTheSupplierLineWithoutTouchingACentre) {
    EntryFixture f;
    EntryDocument doc = test::general_document();
    set_line(doc, 1, {"100", "518", "", "5", "8", "321", "", "", "", "oprava"});
    set_line(doc, 2, {"50", "518", "", "5", "8", "321", "7", "", "", "jiný"});
    Partner p;
    p.number = 1205;
    p.lines = {QStringLiteral("Novák"), {}, {}, {}};
    p.dic = QStringLiteral("CZ12345678");
    p.bank_account = QStringLiteral("123456789");
    p.bank_code = 800;
    p.su_do = 321, p.au_do = 5;
    apply_partner(doc, p);
    EXPECT_EQ(doc.grid.at(1, col_dal_au), QStringLiteral("5"));
    EXPECT_TRUE(doc.grid.at(1, col_dal_st).isEmpty());
    EXPECT_EQ(doc.grid.at(2, col_dal_au), QStringLiteral("7"));
    EXPECT_EQ(doc.vat.dic, QStringLiteral("CZ12345678"));
    EXPECT_EQ(doc.vat.bank, QStringLiteral("123456789/800"));
    EXPECT_EQ(doc.open_items.partner, QStringLiteral("1205"));
}

TEST(JournalEntryChecks, EveryFaultOfAGeneralDocumentIsListed) {
    EntryFixture f;
    struct Case {
        const char* name;
        std::function<void(EntryDocument&)> spoil;
        QStringList expected;
    };
    // Traced against the fixture: 518 takes centres 05 to 10, so 11 fails; 211 takes only 00, so 3
    // fails; output 7 takes only 00, so it clashes with the line's centre 5. The comparison below
    // uses contains, so a case may raise further faults beyond those named.
    const Case cases[] = {
        {"no number", [](EntryDocument& d) { d.header.document.clear(); }, {"Zadejte číslo dokladu."}},
        {"no period", [](EntryDocument& d) { d.header.month = no_period; }, {"Vyberte účetní období"}},
        {"debit only",
         [](EntryDocument& d) { d.grid.at(1, col_dal_su).clear(); },
         {"Nesouhlasí podvojnost."}},
        {"debit not in chart",
         [](EntryDocument& d) { d.grid.at(1, col_md_su) = "502"; },
         {"ř.1 Účet MD není v osnově."}},
        {"credit not in chart",
         [](EntryDocument& d) { d.grid.at(1, col_dal_su) = "222"; },
         {"ř.1 Účet DAL není v osnově."}},
        {"debit centre",
         [](EntryDocument& d) { d.grid.at(1, col_md_st) = "11"; },
         {"ř.1 Účet MD - středisko."}},
        {"credit centre",
         [](EntryDocument& d) { d.grid.at(1, col_dal_st) = "3"; },
         {"ř.1 Účet DAL - středisko."}},
        {"no debit output",
         [](EntryDocument& d) { d.grid.at(1, col_md_output).clear(); },
         {"ř.1 Výkon MD není povolen."}},
        {"debit output centre",
         [](EntryDocument& d) { d.grid.at(1, col_md_output) = "7"; },
         {"ř.1 Výkon MD - středisko."}},
        {"credit output",
         [](EntryDocument& d) {
             test::set_line(d, 2, {"5", "211", "", "", "", "602", "", "", "9"});
         },
         {"ř.2 Výkon DAL není povolen."}},
        {"credit output centre",
         [](EntryDocument& d) {
             // Output 8 is listed, but the credit centre is empty and an interval of 05 to 10 does
             // not admit an empty centre.
             test::set_line(d, 2, {"5", "211", "", "", "", "602", "", "", "8"});
         },
         {"ř.2 Výkon DAL - středisko."}},
        {"open item without invoice",
         [](EntryDocument& d) { d.grid.at(1, col_dal_su) = "321"; },
         {"ř.1 Zadejte číslo faktury.", "Adresa není v saldokontu."}},
        {"cash and VAT without invoice",
         [](EntryDocument& d) {
             // The line debits VAT account 343 and credits cash account 211 with no invoice
             // number, and the same message is expected twice.
             test::set_line(d, 2, {"21", "343", "21", "", "", "211"});
         },
         {"ř.2 Zadejte číslo faktury.", "ř.2 Zadejte číslo faktury."}},
        {"calculation unit",
         [](EntryDocument& d) { d.grid.at(1, col_calc_unit) = "13"; },
         {"ř.1 Nepovolená kalk. jednotka."}},
    };
    EntryDocument good = test::general_document();
    set_line(good, 1, {"100", "518", "", "5", "8", "211", "", "", "", "oprava"});
    good.grid.at(1, col_calc_unit) = "12";
    ASSERT_TRUE(general_check(good, f.rules).isEmpty())
        << general_check(good, f.rules).join('|').toStdString();
    for (const Case& c : cases) {
        EntryDocument doc = good;
        c.spoil(doc);
        const QStringList faults = general_check(doc, f.rules);
        for (const QString& expected : c.expected)
            EXPECT_TRUE(faults.contains(expected)) << c.name << ": " << faults.join('|').toStdString();
        // contains is content with one hit, so a case that lists a message twice needs a count.
        if (c.expected.size() == 2 && c.expected[0] == c.expected[1]) {
            EXPECT_EQ(faults.count(c.expected[0]), 2) << c.name;
        }
    }
}

TEST(JournalEntryChecks, BalanceIsRequiredOnlyWithTheOption) {
    EntryFixture f;
    EntryDocument doc = test::general_document();
    // Half a posting: 100 on the debit side and no credit account. It is a fault only while
    // must_balance is set.
    set_line(doc, 1, {"100", "211"});
    EXPECT_TRUE(general_check(doc, f.rules).contains("Nesouhlasí podvojnost."));
    doc.header.must_balance = false;
    EXPECT_TRUE(general_check(doc, f.rules).isEmpty());
    // An amount of 0,00 adds nothing to the totals but leaves the line written.
    set_line(doc, 1, {"0,00", "211", "", "", "", ""});
    EXPECT_EQ(general_totals(doc.grid).md, 0.0);
    EXPECT_FALSE(prazdny_tiskopis(doc.grid));
}

TEST(JournalEntryChecks, CentreSlotsAndInterval) {
    // Ten slots of two characters, here 00, 03 and eight empty ones; the four characters added
    // below hold the interval. An empty centre counts as 00, so it passes here and fails against
    // 05 to 10, whose ends 5 and 10 both belong to it.
    const QString two_slots = QStringLiteral("0003................");
    struct Case {
        QString allowed, centre;
        bool ok;
    } const cases[] = {
        {two_slots + "....", "3", true},         {two_slots + "....", "", true},
        {two_slots + "....", "4", false},        {QString(20, '.') + "0510", "5", true},
        {QString(20, '.') + "0510", "10", true}, {QString(20, '.') + "0510", "11", false},
        {QString(20, '.') + "0510", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(centre_allowed(c.allowed, c.centre), c.ok) << qPrintable(c.allowed + "/" + c.centre);
}

TEST(JournalEntryChecks, EveryFaultOfAnInvoiceIsListed) {
    EntryFixture f;
    struct Case {
        const char* name;
        std::function<void(EntryDocument&)> spoil;
        QString expected;
    };
    // The prefixes 1), 3) and 4) mark the partner, the advances and the distribution. Texts are
    // matched to the letter: the period message ends with a full stop here and without one in the
    // general check, and the balance message has two spaces.
    const Case cases[] = {
        {"no number", [](EntryDocument& d) { d.header.document.clear(); }, "Zadejte číslo dokladu."},
        {"no period", [](EntryDocument& d) { d.header.month = no_period; }, "Vyberte účetní období."},
        {"unbalanced", [](EntryDocument& d) { d.invoice.final_amount = "1200"; }, "Nesouhlasí  podvojnost."},
        {"no invoice number", [](EntryDocument& d) { d.invoice.invoice_number.clear(); },
         "Zadejte číslo faktury."},
        {"no final amount", [](EntryDocument& d) { d.invoice.final_amount.clear(); },
         "1) Není zadaná fakturovaná částka."},
        {"partner centre", [](EntryDocument& d) { d.invoice.partner_st = "4"; },
         "1) Účet nemá povolené středisko."},
        {"partner not in chart", [](EntryDocument& d) { d.invoice.partner_su = "325"; },
         "1) Účet není v osnově."},
        {"partner no supplier", [](EntryDocument& d) { d.invoice.partner_su = "311"; },
         "1) Není zadán účet dodavatele."},
        {"partner no customer", [](EntryDocument& d) { d.kind = DocumentKind::Issued; },
         "1) Není zadán účet odběratele."},
        {"no partner", [](EntryDocument& d) { d.invoice.partner_su.clear(); }, "1) Není zadán účet."},
        {"advance centre",
         [](EntryDocument& d) {
             // The cells are amount, su, au, st and invoice number; 314 allows centre 00 only, so
             // 3 is refused.
             d.invoice.advances[1] = {"5", "314", "", "3", "77"};
         },
         "3) ř.1 Účet nemá povolené středisko."},
        {"advance not in chart",
         [](EntryDocument& d) {
             d.invoice.advances[2] = {"5", "315", "", "", "77"};
         },
         "3) ř.2 Účet není v osnově."},
        {"advance not supplier",
         [](EntryDocument& d) {
             // 311 is in the chart, so the fault comes from its not being among the supplier
             // accounts 321 and 314.
             d.invoice.advances[1] = {"5", "311", "", "", "77"};
         },
         "3) ř.1 Není zadaný účet salda dodavatelského."},
        {"advance of issued",
         [](EntryDocument& d) {
             // The fixture sets up 314 for suppliers only, so the advance that suits a received
             // invoice is refused on an issued one.
             d.kind = DocumentKind::Issued;
             d.invoice.advances[3] = {"5", "314", "", "", "7"};
         },
         "3) ř.3 Není zadaný účet salda odběratelského."},
        {"advance no invoice",
         [](EntryDocument& d) {
             d.invoice.advances[1] = {"5", "314", "", "", ""};
         },
         "3) ř.1 Není zadané číslo faktury."},
        {"distribution centre", [](EntryDocument& d) { d.invoice.distribution[1].st = "11"; },
         "4) ř.1 Účet nemá povolené středisko."},
        {"distribution chart",
         [](EntryDocument& d) {
             d.invoice.distribution[2] = {"1", "519"};
         },
         "4) ř.2 Účet není v osnově."},
        {"distribution output", [](EntryDocument& d) { d.invoice.distribution[1].output = "9"; },
         "4) ř.1 Výkon není povolen."},
        {"distribution output centre", [](EntryDocument& d) { d.invoice.distribution[1].output = "7"; },
         "4) ř.1 Výkon nemá povolené středisko."},
        {"calculation unit", [](EntryDocument& d) { d.invoice.distribution[1].calc_unit = "5"; },
         "4) ř.1 Nepovolená kalkulační jednotka."},
        {"no address", [](EntryDocument& d) { d.open_items.address[0] = "   "; },
         "Není zadaná adresa pro saldokonto."},
        {"no VAT document", [](EntryDocument& d) { d.vat.vat_document.clear(); },
         "Není zadán doklad na panelu DPH."},
        {"bad code", [](EntryDocument& d) { d.vat.codes[0] = "46"; }, "Chybný kód DPH (21%)"},
        {"bad combination", [](EntryDocument& d) { d.vat.taxes[1] = "5,00"; },
         "Chybná data na panelu DPH (15%)"},
    };
    const EntryDocument good = received_invoice();
    ASSERT_TRUE(invoice_check(good, f.rules).isEmpty())
        << invoice_check(good, f.rules).join('|').toStdString();
    for (const Case& c : cases) {
        EntryDocument doc = good;
        c.spoil(doc);
        const QStringList faults = invoice_check(doc, f.rules);
        EXPECT_TRUE(faults.contains(c.expected)) << c.name << ": " << faults.join('|').toStdString();
    }
    // The invoice pass does not look at the third rate.
    EntryDocument third = good;
    third.vat.codes[2] = "46";
    EXPECT_TRUE(invoice_check(third, f.rules).isEmpty());
}

TEST(JournalEntryTotals, InvoiceFiguresCountEachAdvanceOnBothSides) {
    EntryFixture f;
    EntryDocument doc = received_invoice();
    DocumentTotals t = invoice_totals(doc);
    // 1210 less 210 tax leaves 1000 to distribute, and row 1 distributes just that.
    EXPECT_DOUBLE_EQ(t.should_be, 1000);
    EXPECT_DOUBLE_EQ(t.remaining, 0);
    EXPECT_DOUBLE_EQ(t.md, 1210);
    EXPECT_DOUBLE_EQ(t.dal, 1210);
    doc.invoice.advances[1] = {"500", "314", "", "", "77"};
    doc.invoice.advances[2] = {"300", "", "", "", "78"}; // no account: not counted
    // Both sides grow by 1000, twice the advance of 500: from 1210 to 2210. The distribution rises
    // by 500 along with the advance to keep them equal, and the 300 without an account leaves no
    // trace.
    doc.invoice.distribution[1].amount = "1500";
    t = invoice_totals(doc);
    EXPECT_DOUBLE_EQ(t.md, 2210);
    EXPECT_DOUBLE_EQ(t.dal, 2210);
}

TEST(JournalEntryVat, CodesBasesAndCombinations) {
    // The base is tax times 100 divided by the rate, cut to two decimals toward zero: 10 at 21 %
    // is 47.619 and gives 47.61, and the negative mirrors it. Rate 0 gives 0 where the division
    // would have no result.
    EXPECT_DOUBLE_EQ(zaklad_dane(21, 21), 100.0);
    EXPECT_DOUBLE_EQ(zaklad_dane(10, 21), 47.61);
    EXPECT_DOUBLE_EQ(zaklad_dane(-10, 21), -47.61);
    EXPECT_DOUBLE_EQ(zaklad_dane(10, 0), 0.0);
    // An empty code is accepted but a typed 0 is not, and 45 and 145 pass while 46 and 146 fail.
    for (const char* code : {"", "1", "13", "25", "45", "145", "48", "131", "39"})
        EXPECT_TRUE(kod_dph_spravny(code)) << code;
    for (const char* code : {"46", "14", "0", "146", "x"})
        EXPECT_FALSE(kod_dph_spravny(code)) << code;
    // A code needs an amount and an amount needs a code. Code 25 may stand with a base alone, code
    // 1 may not, and code 40 passes with tax but no base.
    struct Case {
        const char *code, *tax, *base;
        bool ok;
    } const cases[] = {{"", "0,00", "0,00", true},      {"40", "210,00", "0,00", true},
                       {"25", "0,00", "5000,00", true}, {"1", "0,00", "1000,00", false},
                       {"", "21,00", "100,00", false},  {"40", "0,00", "0,00", false}};
    for (const Case& c : cases)
        EXPECT_EQ(kombinace_pro_DPH_spravna(c.code, c.tax, c.base), c.ok) << c.code << c.tax;
}

TEST(JournalEntryVat, PanelFilledFromTheLinesOnTheVatAccount) {
    EntryFixture f;
    // The position of a rate is also the slot in the panel's arrays, so Case::rate 0 means 21 and
    // 1 means 15.
    f.rules.rates = {21, 15, 10};
    // The au on account 343 chooses code and rate: a debit of 21 gives code 40, and on the credit
    // side 121 gives 3, 421 gives 10 and 415 gives 11. In the two-line case both postings fall
    // into slot 0 and the credit wins: tax 105, base 105 * 100 / 21 = 500. A negative tax leaves
    // the slot without a code.
    struct Case {
        const char* name;
        QList<QStringList> lines;
        int rate;
        QString code, tax, base;
    } const cases[] = {
        {"domestic purchase", {{"210", "343", "21", "", "", "321"}}, 0, "40", "210,00", "1000,00"},
        {"EU acquisition, credit visited last",
         {{"210", "343", "121", "", "", "321"}, {"105", "518", "", "", "", "343", "121"}},
         0,
         "3",
         "105,00",
         "500,00"},
        {"reverse charge due", {{"21", "518", "", "", "", "343", "421"}}, 0, "10", "21,00", "100,00"},
        {"reverse charge at rate 2", {{"15", "518", "", "", "", "343", "415"}}, 1, "11", "15,00", "100,00"},
        {"negative tax", {{"-210", "343", "21", "", "", "321"}}, 0, "", "0,00", "0,00"},
    };
    for (const Case& c : cases) {
        EntryDocument doc = test::general_document();
        for (int i = 0; i < c.lines.size(); ++i)
            set_line(doc, i + 1, c.lines[i]);
        fill_vat_panel_from_grid(doc, f.rules);
        EXPECT_EQ(doc.vat.codes[c.rate], c.code) << c.name;
        EXPECT_EQ(doc.vat.taxes[c.rate], c.tax) << c.name;
        EXPECT_EQ(doc.vat.bases[c.rate], c.base) << c.name;
    }
}

// Typed amounts whose binary sum misses the decimal one: 0.1 + 0.2 - 0.3 is a hair above zero
// and 0.1 + 0.2 a hair above 0.3.
TEST(JournalEntryTotals, SumsOfTypedAmountsAreExact) {
    EntryFixture f;
    f.rules.rates = {21, 15, 10};
    const struct {
        const char* name;
        QStringList amounts;
    } vat_lines[] = {
        {"tax and its cancellation", {"0,1", "0,2", "-0,3"}},
        {"two taxes and their sum back", {"1,1", "2,2", "-3,3"}},
    };
    // A remainder just above zero would pass for a positive tax and bring a code into the panel,
    // so the sum has to come out as exactly zero.
    for (const auto& c : vat_lines) {
        EntryDocument doc = test::general_document();
        for (int i = 0; i < c.amounts.size(); ++i) set_line(doc, i + 1, {c.amounts[i], "343", "21", "", "", "321"});
        fill_vat_panel_from_grid(doc, f.rules);
        EXPECT_EQ(doc.vat.codes[0], QString()) << c.name;
        EXPECT_EQ(doc.vat.taxes[0], QStringLiteral("0,00")) << c.name;
    }

    EntryDocument doc = received_invoice();
    doc.invoice.final_amount = QStringLiteral("0,3");
    doc.invoice.taxes[0].clear();
    doc.invoice.distribution[1].amount = QStringLiteral("0,1");
    doc.invoice.distribution[2] = doc.invoice.distribution[1];
    doc.invoice.distribution[2].amount = QStringLiteral("0,2");
    const DocumentTotals t = invoice_totals(doc);
    // Needs EXPECT_EQ: EXPECT_DOUBLE_EQ tolerates four units in the last place and would accept
    // the binary sum 0.1 + 0.2 for 0.3.
    EXPECT_EQ(t.distributed, 0.3);
    EXPECT_EQ(t.remaining, 0.0);
    EXPECT_EQ(t.md, t.dal);
}

TEST(JournalEntryVat, ControlStatementSectionsOfThePanel) {
    EXPECT_EQ(control_statement_section_items().size(), 9);
    EXPECT_EQ(section_value(control_statement_section_items()[0]), QString());
    EXPECT_EQ(section_value(control_statement_section_items()[4]), QStringLiteral("A.4."));
    // The number behind a subject is not its position in the list: item 5 yields 11.
    EXPECT_EQ(subject_value(supply_subject_items()[5]), 11);
    EXPECT_EQ(regime_value(supply_regime_items()[2]), 2);
    struct Case {
        const char* code;
        const char* tax;
        const char* base;
        bool s44;
        QString section;
    } const cases[] = {
        {"40", "210,00", "1000,00", false, "B.3."}, {"40", "2100,00", "10000,00", false, "B.2."},
        {"40", "21,00", "100,00", true, "B.2."},    {"1", "2100,00", "10000,00", false, "A.4."},
        {"1", "21,00", "100,00", false, "A.5."},    {"25", "0,00", "5000,00", false, "A.1."},
        {"", "0,00", "0,00", false, "???"},         {"40", "abc", "100,00", false, "???"},
    };
    for (const Case& c : cases) {
        VatPanel panel;
        panel.codes[0] = c.code;
        panel.taxes[0] = c.tax;
        panel.bases[0] = c.base;
        panel.section44 = c.s44;
        EXPECT_EQ(recommended_section(panel), c.section) << c.code << " " << c.base;
    }
}

TEST(JournalEntryVat, PrefillOfTheVatDocumentTakesTheLastInvoiceNumber) {
    EntryDocument doc = test::general_document();
    doc.vat.shown = true;
    doc.grid.at(3, col_invoice) = "303";
    doc.grid.at(7, col_invoice) = "707";
    prefill_vat_document(doc, VatDocumentPrefill::InvoiceNumber);
    EXPECT_EQ(doc.vat.vat_document, QStringLiteral("707"));
    prefill_vat_document(doc, VatDocumentPrefill::DocumentNumber);
    EXPECT_EQ(doc.vat.vat_document, QStringLiteral("41"));
}
