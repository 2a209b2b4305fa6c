/*
 * Follows a posting sheet from its checks through normalising to journal rows, then covers storing
 * and printing such rows. The sheet cases each build their own PostingFixture, so cells filled in
 * one never reach another. In the conversion case the order counts: provisional_rows changes the
 * sheet it reads, and the template and the clearing are tried on the sheet it leaves behind. The
 * last two cases hand rows straight to append_provisional_rows, whose returned ids select what is
 * printed.
 */
#include "invoicing/core/posting/accounting_document.h"
#include "invoicing/core/posting/posting_checks.h"
#include "ledger/core/documents/accounting_document_print.h"
#include "platform/report/file_outputs.h"
#include "invoicing/core/posting/provisional_posting.h"
#include "invoicing/core/posting/journal_transfer.h"
#include "invoicing_install.h"
#include "platform/store/database.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::invoicing;

namespace {

// Chart: 311, 343/21, 604, 211 and 518 (cost centres 1-10 only); outputs 100 and 200.
struct PostingFixture {
    ledger::LedgerControlRecord control = test::InvoicingInstall::control();
    // An entry is 30 characters of fixed columns, then the name: six for the account, twenty more,
    // and four for a centre range or dots. In 518 the closing 0110 reads as centres 01 to 10. A
    // dot more or less would shift the range and the name out of their columns.
    QStringList chart{"311000" "00" + QString(18, '.') + "....Odběratelé",
                      "343021" "00" + QString(18, '.') + "....DPH 21 %",
                      "604000" "00" + QString(18, '.') + "....Tržby za zboží",
                      "211000" "00" + QString(18, '.') + "....Pokladna",
                      "518000" + QString(20, '.') + "0110Služby"};
    QStringList outputs{"100" "00" + QString(18, '.') + "....", "200" + QString(20, '.') + "0509"};
    QStringList units{"001234"};
    // Members are initialised in the order they are declared, so this one must stay below the four
    // it is built from. The rates also fix the order of the VAT panel: vat[0] is reported as 21 %,
    // vat[1] as 12 %.
    ledger::EntryRules rules{control, chart, outputs, units, {21, 12, 0}};
    PostingSheet sheet;

    PostingFixture() {
        sheet.document = "2026001";
        sheet.month = 3;
        sheet.section = 4;  // A.4.
    }
    // Lines count from 1, as in the messages. Cells run from the left: amount, four debit cells,
    // four credit cells, text, invoice number, calculation unit, natural units. Cells left out
    // keep what they held; the list must not be longer than a SheetLine.
    void line(int n, std::initializer_list<const char*> cells) {
        int c = 0;
        for (const char* cell : cells) sheet.lines[n - 1][c++] = QString::fromUtf8(cell);
    }
    QStringList errors() const { return sheet_errors(sheet, rules); }
};

} // namespace

TEST(PostingChecks, ABalancedInvoiceWithKnownAccountsHasNoError) {
    PostingFixture f;
    f.line(1, {"1210", "311", "", "", "", "", "", "", "", "Odběratel", "2026001"});
    f.line(2, {"210", "", "", "", "", "343", "21", "", "", "DPH 21 %", "2026001"});
    f.line(6, {"1000", "", "", "", "", "604", "", "", "100", "Tržba"});
    EXPECT_EQ(f.errors(), QStringList{});
    const SheetTotals totals = sheet_totals(f.sheet);
    EXPECT_DOUBLE_EQ(totals.debit, 1210);
    EXPECT_DOUBLE_EQ(totals.credit, 1210);
}

// One sheet carries many faults, which shows that checking does not stop at the first. Messages
// come in groups: heading and balance, lines by number, VAT panel, section.
TEST(PostingChecks, ListEveryFaultInTheDialogsOrder) {
    PostingFixture f;
    f.sheet.document = "0";
    f.sheet.month = 0;
    f.sheet.section = 0;
    f.line(1, {"100", "312", "", "", "", "", "", "", "", "", "1"});  // not in the chart
    f.line(2, {"100", "518", "", "11", "300", "", "", "", "", ""});   // centre and output refused
    f.line(3, {"0,00"});                                             // a typed zero counts as an amount
    f.line(4, {"50", "", "", "", "", "311", "", "", "", ""});        // open item without invoice number
    f.line(5, {"", "518", "", "5", "200", "", "", "", "", "", "", "0001234"});  // centre 5 within 05-09
    f.line(7, {"10", "211", "", "", "", "343", "21", "", "", "", "7"});  // the VAT makes the cash line need a number
    f.line(8, {"10", "211", "", "", "", "604", "", "", "100", ""});
    // A panel row is code, tax, base. Code 14 is refused in the 21 % row; in the 12 % row the base
    // lacks its tax.
    f.sheet.vat[0] = {"14", "21", "100"};
    f.sheet.vat[1] = {"1", "", "100"};
    f.sheet.vat[2] = {"25", "", "100"};  // code 25 with a base alone is right
    EXPECT_EQ(f.errors().join('\n').toStdString(), (QStringList{
                              "Není  zadané  číslo  dokladu !!!",
                              "Není  zadané  účetní  období !!!",
                              "Nesouhlasí  podvojnost !!!",
                              "ř.1: Účet MÁ DÁTI není v osnově.",
                              "ř.2: Účet MÁ DÁTI nemá povolené středisko.",
                              "ř.2: Výkon MÁ DÁTI není povolen.",
                              "ř.3: Jsou zadané koruny a není účet.",
                              "ř.4: Není zadané číslo faktury.",
                              "ř.5: Nepovolená kalkulační jednotka.",
                              "ř.8: Není zadané číslo faktury.",
                              "Není zadán doklad na panelu DPH.",
                              "Chybný kód DPH (21 %)",
                              "Chybná data na panelu DPH (12 %)",
                              "Není vybrána sekce kontrolního hlášení.",
                          }).join('\n').toStdString());
    EXPECT_DOUBLE_EQ(sheet_totals(f.sheet).debit, 220);
}

TEST(PostingChecks, NormalisingClearsWhatTheAccountsDoNotTake) {
    PostingFixture f;
    // Without a debit account the cells 5, 6 and 7 beside it go. On the credit side 311 keeps
    // centre 3 but loses output 9, and the calculation unit goes too.
    f.line(1, {"100", "", "5", "6", "7", "311", "", "3", "9", "t", "123", "1234"});
    f.line(5, {"1", "311", "", "", "", "", "", "", "", "", "55"});
    f.line(6, {"1", "518", "", "2", "200", "", "", "", "", "", "66", "1234"});
    normalise_sheet(f.sheet, f.rules);
    EXPECT_EQ(f.sheet.lines[0], (SheetLine{"100", "", "", "", "", "311", "", "3", "", "t", "123", "", "", ""}));
    EXPECT_EQ(f.sheet.lines[4][InvoiceNumber], "55");
    EXPECT_EQ(f.sheet.lines[5][InvoiceNumber], "");  // 518 carries no invoice number
    EXPECT_EQ(f.sheet.lines[5][DebitOutput], "200");
    EXPECT_EQ(f.sheet.lines[5][CalcUnit], "1234");
}

TEST(ProvisionalPosting, RowsCarryTheInvoiceAndTheVatPanelGoesWithTheFirstRowOnly) {
    PostingFixture f;
    f.line(1, {"1210", "311", "", "", "", "", "", "", "", "Odběratel", "2026001"});
    f.line(2, {"210", "", "", "", "", "343", "21", "", "", "DPH 21 %", "2026001"});
    f.line(6, {"1000", "", "", "", "", "604", "", "", "100", "Tržba", "", "1234", "2,5"});
    f.line(7, {"", "518", "", "1", "200", "", "", "", "", "Jen naturální", "", "", "12,5"});
    f.sheet.vatDocument = "FV1";
    f.sheet.vat[0] = {"1", "210", "1000"};
    f.sheet.received = DateValue::fromYmd(2026, 3, 20);
    f.sheet.subject = 3;
    InvoiceParty party;
    party.customer = 17;
    party.dic = "CZ123";
    party.address = {"Odběratel s.r.o.", "Polní 2", "", "Brno"};
    party.taxableSupply = DateValue::fromYmd(2026, 3, 15);
    party.issued = DateValue::fromYmd(2026, 3, 16);
    party.due = DateValue::fromYmd(2026, 3, 30);
    const QList<ledger::JournalRow> rows =
        provisional_rows(f.sheet, f.rules, party, 2026, DateValue::fromYmd(2026, 3, 16));
    ASSERT_EQ(rows.size(), 4);
    const ledger::JournalRow& customer = rows[0];
    EXPECT_EQ(customer["Su"].toInt(), 311);
    EXPECT_DOUBLE_EQ(customer["Kcs_MD"].toDouble(), 1210);
    EXPECT_EQ(customer["Cfa"].toDouble(), 2026001);
    EXPECT_EQ(customer["Dod_odb"].toInt(), 17);
    EXPECT_EQ(customer["A4"].toString(), "Brno");
    EXPECT_EQ(customer["Datum_splatnosti"].toDate(), QDate(2026, 3, 30));
    EXPECT_EQ(customer["DPH22_kod"].toInt(), 1);
    EXPECT_EQ(customer["DPH_Doklad"].toString(), "FV1");
    EXPECT_EQ(customer["KH_SEKCE"].toString(), "A.4.");
    EXPECT_EQ(customer["KH_PREDMET"].toInt(), 4);
    EXPECT_EQ(customer["DATUM_PD"].toDate(), QDate(2026, 3, 20));
    EXPECT_EQ(customer["Mesic_zuctovani"].toInt(), 3);
    EXPECT_EQ(customer["Puvod"].toString(), "FA zboží a služeb");
    const ledger::JournalRow& vat = rows[1];
    EXPECT_FALSE(vat.contains("DPH22_kod"));
    EXPECT_EQ(vat["KH_SEKCE"].toString(), "");
    EXPECT_FALSE(vat.contains("Dod_odb"));
    EXPECT_EQ(vat["Dic"].toString(), "CZ123");
    const ledger::JournalRow& revenue = rows[2];
    EXPECT_EQ(revenue["Vykon"].toInt(), 100);
    EXPECT_EQ(revenue["Kalk_jed"].toInt(), 1234);
    EXPECT_DOUBLE_EQ(revenue["Nj1"].toDouble(), 2.5);
    EXPECT_FALSE(revenue.contains("Cfa"));
    const ledger::JournalRow& units_only = rows[3];
    EXPECT_DOUBLE_EQ(units_only["Kcs_MD"].toDouble(), 0);
    EXPECT_DOUBLE_EQ(units_only["Nj1"].toDouble(), 12.5);
    EXPECT_EQ(f.sheet.lines[6][Amount], "0");  // empty cells of columns 1-9 took "0"
    EXPECT_TRUE(f.sheet.vatDocument.isEmpty());

    // The template leaves out the amount, so its index 4 is the sheet's column 5, the credit
    // account.
    const PostingTemplate accounts = posting_template_of(f.sheet);
    EXPECT_EQ(accounts[1][4], "343");
    EXPECT_EQ(accounts[5][4], "604");
    f.sheet.clearFromLine4 = true;
    clear_after_save(f.sheet);
    EXPECT_EQ(f.sheet.lines[0][DebitSu], "311");
    EXPECT_EQ(f.sheet.lines[0][InvoiceNumber], "2026001");
    EXPECT_EQ(f.sheet.lines[0][Amount], "");
    EXPECT_EQ(f.sheet.lines[5], SheetLine{});
}

TEST(ProvisionalPosting, ASaveLandsWholeOrNotAtAll) {
    test::TempFolder temp;
    const QList<ledger::JournalRow> good{{{"Mesic_zuctovani", 3}, {"Su", 311}, {"Kcs_MD", 10.0}},
                                         {{"Mesic_zuctovani", 3}, {"Su", 604}, {"Kcs_Dal", 10.0}}};
    EXPECT_EQ(append_provisional_rows(temp.path(), good).size(), 2);
    // Only the last row is bad. The count staying at 2 shows that the good row before it was not
    // kept either.
    QList<ledger::JournalRow> failing = good;
    failing.last().insert("Su", 70000);  // beyond the small integer of the column
    EXPECT_ANY_THROW(append_provisional_rows(temp.path(), failing));
    EXPECT_EQ(provisional_journal_rows(temp.path()), 2);
}

TEST(AccountingDocument, PrintsExactlyTheRowsOfTheSaveWithTheirMarks) {
    test::TempFolder temp;
    // An earlier save in the same folder. Had its row been picked up, the debit total would read 1
    // 215,00 instead of 1 210,00.
    append_provisional_rows(temp.path(), {{{"Su", 999}, {"Kcs_MD", 5.0}, {"Text", "dřívější uložení"}}});
    const QList<qint64> ids = append_provisional_rows(
        temp.path(), {{{"Su", 311}, {"Au", 0}, {"St", 5}, {"Kcs_MD", 1210.0}, {"Text", "Odběratel"}, {"Cfa", 2026007.0},
                       {"Datum_Zuctovani", QDate(2026, 3, 15)}},
                      {{"Su", 604}, {"Au", 1}, {"Vykon", 100}, {"Kcs_Dal", 1210.0}, {"Text", "Tržba"},
                       {"Datum_Zuctovani", QDate(2026, 3, 15)}}});
    store::Database db(temp.path());
    ledger::FirmSetup firm{"Zkušební firma s.r.o.", "Hlavní 1", "Praha", "12345679", ""};
    report::ReportDocument doc(accounting_document_report(firm, 2026, posting_title_line("41"), posting_month_line(3, 2026)),
                               ledger::written_rows_sources(db, ids));
    // The text output lays items out by character; runs of spaces are compared as one.
    const QString text = report::report_text(doc).simplified();
    // Sub-account 0 prints as dots and 1 as 001; centre 5 prints as -05. The invoice number, held
    // as a double, prints without decimals.
    for (const char* expected :
         {"ÚČETNÍ DOKLAD č. 41", "Zkušební firma s.r.o.", "IČ 12345679", "311... -05",
          "604/001 100 ... 1 210,00 Tržba ...", "1 210,00 ... Odběratel 2026007", "Součet: 1 210,00 1 210,00",
          "Zúčtováno dne: 15.3.2026", "Zúčtováno v měsíci 3/2026", "konec stránky: 1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    EXPECT_EQ(posting_title_line("41"), "ÚČETNÍ  DOKLAD  č.  41");
    EXPECT_FALSE(text.contains("dřívější uložení"));
}
