#include "journal_entry_fixture.h"
#include "ledger/core/cash/amount_in_words.h"
#include "ledger/core/cash/cash_voucher.h"
#include "ledger/core/cash/cash_voucher_report.h"
#include "ledger/core/cash/cash_voucher_table.h"
#include "platform/report/file_outputs.h"
#include "platform/report/report_document.h"
#include "shared/core/text_format.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::ledger;
using morvel::test::EntryFixture;
using morvel::test::set_line;

TEST(AmountInWords, WordsByTheRulesOfThousandsCrownsAndHallers) {
    const struct {
        double amount;
        const char* words;
    } cases[] = {
        {0, "korun "},
        {1, "jednakoruna "},
        {2, "dvěkoruny "},
        {5, "pětkorun "},
        {11, "jedenáctkorun "},
        {19, "devatenáctkorun "},
        {20, "dvacetkorun "},
        {21, "dvacetjednakorun "},
        {100, "jednostokorun "},
        {101, "jednostojednakorun "},
        {999, "devětsetdevadesátdevětkorun "},
        {1000, "jedentisíckorun "},
        {2000, "dvatisícekorun "},
        {5000, "pěttisíckorun "},
        {11000, "jedenácttisíckorun "},
        {21000, "dvacetjedentisíckorun "},
        {999999, "devětsetdevadesátdevěttisícdevětsetdevadesátdevětkorun "},
        {1250.50, "jedentisícdvěstapadesátkorun padesáthaléřů"},
        {0.01, "korun jednahaléř"},
        {0.02, "korun dvěhaléře"},
        {0.05, "korun pěthaléřů"},
        {0.29, "korun dvacetdevěthaléřů"},
        {999999.99, "devětsetdevadesátdevěttisícdevětsetdevadesátdevětkorun devadesátdevěthaléřů"},
        {1000000, ""},
        {2500000.5, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cislo_slovy(c.amount), QString::fromUtf8(c.words)) << c.amount;
}

TEST(CashVoucher, ExpenseOfADocumentWithVatTakesAmountVatPurposeAndLines) {
    EntryFixture f;
    EntryDocument doc = test::general_document(QStringLiteral("17"));
    set_line(doc, 1, {"100", "501", "", "", "", "211", "", "", "", "nákup"});
    set_line(doc, 2, {"21", "343", "21", "", "", "211", "", "", "", "daň z nákupu"});
    doc.grid.at(2, col_invoice) = QStringLiteral("2026015");
    const VoucherPreparation p = prepare_cash_voucher(doc, f.rules);
    ASSERT_TRUE(p.prepared()) << p.fault.toStdString();
    const CashVoucher& v = p.voucher;
    EXPECT_EQ(v.kind, CashVoucher::Expense);
    EXPECT_EQ(v.number, QStringLiteral("17"));
    EXPECT_EQ(v.amount_label, QStringLiteral("121,00  Kč"));
    EXPECT_EQ(v.stored_amount(), QStringLiteral("121,00 "));
    EXPECT_EQ(v.vat1, QStringLiteral("21,00"));
    EXPECT_EQ(v.vat2, QStringLiteral("0,00"));
    EXPECT_EQ(v.in_words, QStringLiteral("jednostodvacetjednakorun "));
    EXPECT_EQ(v.purpose, QStringLiteral("daň z nákupu"));
    EXPECT_EQ(v.invoice, QStringLiteral("2026015"));
    EXPECT_EQ(v.partner, QString()); // no open-item panel
    EXPECT_EQ(v.lines[1], QStringLiteral("       21,00   343/021 - ..  ...     211/... - ..  ..."));
    EXPECT_TRUE(v.lines[2].isEmpty());
}

TEST(CashVoucher, DocumentWithoutCashOrWithCashOnBothSidesHasNoVoucher) {
    EntryFixture f;
    EntryDocument doc = test::general_document();
    set_line(doc, 1, {"100", "501", "", "", "", "321"});
    EXPECT_TRUE(prepare_cash_voucher(doc, f.rules).fault.startsWith("V zadaném předpisu nemáte účet pro pokladnu,"));
    set_line(doc, 2, {"50", "211", "", "", "", "602"});
    EXPECT_TRUE(prepare_cash_voucher(doc, f.rules).prepared());
    EXPECT_EQ(prepare_cash_voucher(doc, f.rules).voucher.kind, CashVoucher::Receipt);
    set_line(doc, 3, {"10", "501", "", "", "", "211"});
    EXPECT_TRUE(prepare_cash_voucher(doc, f.rules).fault.contains("současně na MÁ DÁTI i DAL"));
}

TEST(CashVoucher, PostingLineIsFiftyFourCharactersWithDotsForMissingNumbers) {
    PostingGrid g;
    const auto line = [&](const QStringList& cells) {
        for (int c = 0; c < cells.size(); ++c)
            g.at(1, c + 1) = cells[c];
        return voucher_posting_line(g, 1);
    };
    const QString full = line({"1000", "211", "1", "", "0", "343", "21", "", ""});
    EXPECT_EQ(full, QStringLiteral("     1000.00   211/001 - ..  ...     343/021 - ..  ..."));
    EXPECT_EQ(full.size(), 54);
    EXPECT_EQ(line({"1000", "", "", "", "", "343", "", "", ""}),
              QStringLiteral("     1000.00   .../... - ..  ...     343/... - ..  ..."));
    EXPECT_EQ(line({"1000", " ", "", "", "", "", "", "", ""}), QString());
    EXPECT_EQ(line({"", "211", "", "", "", "343", "", "", ""}), QString());
    // Nine whole digits make the line longer; it keeps its first 54 characters.
    EXPECT_EQ(line({"123456789", "211", "1", "2", "3", "343", "21", "4", "5"}).size(), 54);
}

TEST(CashVoucher, CheckNamesTheFirstMissingFieldInOrder) {
    CashVoucher v;
    v.kind = CashVoucher::Receipt;
    v.number = "5";
    v.address_line = "Dlouhá 3"; // one of the two lines suffices
    v.in_words = "pětkorun ";
    v.purpose = "tržba";
    v.place = "V Brně dne 3.4.2026";
    EXPECT_TRUE(check_cash_voucher(v).ok());
    using F = VoucherFault::Field;
    const struct {
        QString CashVoucher::*field;
        F fault;
        const char* message;
    } cases[] = {
        {&CashVoucher::number, F::Number, "Nezadali jste číslo pokladního dokladu."},
        {&CashVoucher::address_line, F::NameLine, "Nezadali jste údaj  \"přijato  od:\" ."},
        {&CashVoucher::in_words, F::Words, "Nezadali jste částku slovy."},
        {&CashVoucher::purpose, F::Purpose, "Nezadali jste účel platby."},
        {&CashVoucher::place, F::Place, "Nezadali jste údaj  \"V Praze dne...\" ."},
    };
    for (const auto& c : cases) {
        CashVoucher broken = v;
        broken.*c.field = QStringLiteral("  ");
        const VoucherFault fault = check_cash_voucher(broken);
        EXPECT_EQ(fault.field, c.fault);
        EXPECT_EQ(fault.message, QString::fromUtf8(c.message));
    }
}

namespace {

CashVoucher voucher(const QString& number, double amount, const QString& name) {
    CashVoucher v;
    v.kind = CashVoucher::Receipt;
    v.number = number;
    v.name_line = name;
    v.amount_label = format_grouped(amount) + QStringLiteral("  Kč");
    v.in_words = cislo_slovy(amount);
    v.purpose = QStringLiteral("tržba");
    v.place = QStringLiteral("V Brně dne 3.4.2026");
    v.lines[0] = QStringLiteral("    1 000,00   211/001 - ..  ...     602/... - ..  ...");
    return v;
}

QStringList numbers_and_names(const QList<StoredVoucher>& list) {
    QStringList out;
    for (const StoredVoucher& s : list)
        out << s.voucher.number + QLatin1Char(' ') + s.voucher.name_line;
    return out;
}

} // namespace

TEST(CashVoucherTable, StoredVouchersPrintByRangeWithTheirAmountInWords) {
    EntryFixture f;
    EXPECT_FALSE(f.db.tableExists(cash_voucher_table));
    store_cash_voucher(f.db, voucher("7", 1000, "Novák"));
    store_cash_voucher(f.db, voucher("3", 200, "Dvořák"));
    store_cash_voucher(f.db, voucher("7", 1250.5, "Malá"));
    EXPECT_EQ(f.db.scalar("SELECT Kcs FROM pokladna WHERE Od_koho_komu_1 = 'Malá'").toString(),
              QStringLiteral("1 250,50 "));

    // Both fields blank print every voucher by number; two of one number both print.
    EXPECT_EQ(numbers_and_names(cash_vouchers_in_range(f.db, 0, 99999999)),
              QStringList({"3 Dvořák", "7 Novák", "7 Malá"}));
    const QList<StoredVoucher> sevens = cash_vouchers_in_range(f.db, 7, 7);
    EXPECT_EQ(sevens.size(), 2);

    FirmSetup firm{"Statek Lhota s.r.o.", "Lhota 1", "Lhota", "12345679", ""};
    report::ReportDocument doc(cash_voucher_report(),
                               cash_voucher_sources(sevens, firm, VatRates{}, 2026, QDateTime::currentDateTime()));
    // The text output keeps one blank of several and cuts what is wider than its item.
    const QString text = report::report_text(doc).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("PŘÍJMOVÝ POKLADNÍ DOKLAD č. 7 přijato od: Novák")));
    EXPECT_TRUE(text.contains(QStringLiteral("slovy: jedentisíckorun")));
    EXPECT_TRUE(text.contains(QStringLiteral("1 000,00 211/001 - .. ... 602/... - .. ...")));
    EXPECT_EQ(doc.page_count(), 1); // two vouchers to a page
}

TEST(CashVoucherTable, AmountsSortAsTextAndCorrectionsTouchOnlyTheirOwnRow) {
    EntryFixture f;
    const qint64 big = store_cash_voucher(f.db, voucher("1", 1000, "A"));
    const qint64 small = store_cash_voucher(f.db, voucher("2", 200, "B"));
    const int by_amount = voucher_order_names().indexOf(QStringLiteral("částka Kč"));
    EXPECT_EQ(numbers_and_names(cash_vouchers(f.db, by_amount)), QStringList({"1 A", "2 B"}));

    EXPECT_TRUE(correct_cash_voucher(f.db, small, {"9", "77", "15", "C", "nájem"}));
    EXPECT_EQ(numbers_and_names(cash_vouchers(f.db, 0)), QStringList({"1 A", "9 C"}));
    EXPECT_TRUE(delete_cash_voucher(f.db, big));
    // A row another program removed meanwhile: nothing else changes.
    EXPECT_FALSE(correct_cash_voucher(f.db, big, {"5", "", "", "X", "x"}));
    EXPECT_FALSE(delete_cash_voucher(f.db, big));
    EXPECT_EQ(numbers_and_names(cash_vouchers(f.db, 0)), QStringList({"9 C"}));
}
