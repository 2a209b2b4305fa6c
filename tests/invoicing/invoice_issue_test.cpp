#include "invoicing/core/catalogue/non_stock_items.h"
#include "invoicing/core/issued/invoice_archive.h"
#include "invoicing/core/issued/invoice_posting_sheet.h"
#include "invoicing/core/issued/invoice_print.h"
#include "invoicing/core/issued/invoice_stock_issue.h"
#include "invoicing/core/picker/price_list_picker.h"
#include "invoicing/core/posting/posting_checks.h"
#include "invoicing/core/posting/provisional_posting.h"
#include "invoicing/core/tables/invoicing_tables.h"
#include "invoicing_install.h"
#include "ledger/core/entry/account_classes.h"
#include "platform/report/page_output.h"
#include "platform/report/report_document.h"
#include "platform/store/database.h"
#include "shared/core/action_error.h"
#include "stock/core/tables/stock_tables.h"

#include <QProcess>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::invoicing;

namespace {

// A firm with a stock card (3 kg worth 100.00 at 33.33, level A 180.00 at 12 %) and a
// catalogue item, and an invoice that takes 1 kg from stock and one catalogue service.
struct IssueFixture {
    test::InvoicingInstall install;
    QString stockFolder = install.firm.moduleFolder(QStringLiteral("Zudodo"));
    stock::StockControlRecord control = stock::StockControlRecord::defaults(QStringLiteral("/"));
    stock::StockCard card;
    IssuedInvoice inv;
    InvoiceRates rates{21, 12, 0};

    IssueFixture() {
        QDir().mkpath(stockFolder);
        store::Database stock_db(stockFolder);
        stock::create_missing_stock_tables(stock_db);
        card.store = 1;
        card.group = 2;
        card.nomenclature = QStringLiteral("MED01");
        card.name = QStringLiteral("Med květový");
        card.unit = QStringLiteral("kg");
        card.vatPercent = 12;
        card.quantity = 3;
        card.value = 100;
        card.stockPrice = 33.33;
        card.levels[0].priceNet = 180;
        card.levels[0].vat = 21.6;
        card.levels[0].priceGross = 201.6;
        stock::insert_card(stock_db, card);

        store::Database fa(install.invoicingFolder());
        create_missing_invoicing_tables(fa);
        NonStockItem service{0, QStringLiteral("Doprava"), QStringLiteral("km"), 10, 25, 250, 0, 21};
        save_non_stock_item(fa, service);

        inv.number = QStringLiteral("2026015");
        inv.customer = QStringLiteral("7");
        inv.address = {QStringLiteral("Statek Horní s.r.o."), QStringLiteral("Polní 3"), QString(), QStringLiteral("Lhota")};
        inv.postcode = QStringLiteral("123 45");
        inv.taxableDate = inv.issued = DateValue::fromYmd(2026, 3, 12);
        inv.due = DateValue::fromYmd(2026, 3, 26);
        inv.paymentMethod = QStringLiteral("Převodem");
        inv.currency = QStringLiteral("Kč");
        inv.rounding = Rounding::UpToCrowns;

        PickerFields fields;
        fields.movement = QStringLiteral("60");
        fields.slip = QStringLiteral("501");
        fill_line_from_card(inv.lines[0], card, 1, fields, PriceMode::WithoutVat);
        inv.lines[0][ColQuantity] = QStringLiteral("1");
        recompute_line(inv.lines[0], inv.priceMode);
        take_non_stock_item(inv.lines[1], non_stock_items(fa, QStringLiteral("dop")).value(0));
        recompute_line(inv.lines[1], inv.priceMode);
        inv.advances[0] = {QStringLiteral("2026003"), QStringLiteral("21"), QStringLiteral("100"), QStringLiteral("21"),
                           QStringLiteral("121,00")};
    }

    PostingSheet sheet() const {
        PostingSheet s;
        PostingTemplate accounts{};
        accounts[0] = {"311", "", "", "", "", "", "", ""};
        accounts[1] = {"", "", "", "", "343", "21", "", ""};
        accounts[2] = {"", "", "", "", "343", "12", "", ""};
        accounts[5] = {"", "", "", "", "311", "", "", ""};
        s.month = 3;
        fill_invoice_sheet(s, inv, rates, accounts, QStringLiteral("3001"), test::InvoicingInstall::control());
        s.lines[6][CreditSu] = QStringLiteral("604");
        return s;
    }

    QList<ledger::JournalRow> rows() const {
        PostingSheet s = sheet();
        const ledger::EntryRules rules{test::InvoicingInstall::control(), {}, {}, {}, {21, 12, 0}};
        return provisional_rows(s, rules, invoice_party(inv), 2026, DateValue::now());
    }

    int movements() {
        store::Database db(stockFolder);
        return db.scalar(QStringLiteral("SELECT count(*) FROM Pohyby")).toInt();
    }
    int provisionalRows() {
        store::Database db(install.invoicingFolder());
        if (!db.tableExists(provisional_journal_name)) return 0;
        return db.scalar(QStringLiteral("SELECT count(*) FROM Uctovano")).toInt();
    }
    stock::StockCard cardNow() {
        store::Database db(stockFolder);
        return *stock::read_card(db, card.id);
    }
};

} // namespace

TEST(IssuedInvoice, PostingSheetCarriesReceivableVatAdvanceAndRevenue) {
    IssueFixture f;
    // 180 at 12 % and 250 at 21 %: 201.60 + 302.50 = 504.10, up to 505; 121 advance deducted.
    const PostingSheet s = f.sheet();
    EXPECT_EQ(s.lines[0][Amount], "505");
    EXPECT_EQ(s.lines[0][DebitSu], "311");
    EXPECT_EQ(s.lines[1][Amount], "52,5");
    EXPECT_EQ(s.lines[2][Amount], "21,6");
    EXPECT_EQ(s.lines[4][Amount], "-0,9");
    EXPECT_EQ(s.lines[4][LineText], "zaokr.rozdíl - fa 2026015");
    EXPECT_EQ(s.lines[5][Amount], "121");  // the advance, its accounts from the template's row 6
    EXPECT_EQ(s.lines[5][InvoiceNumber], "2026003");
    EXPECT_EQ(s.lines[6][Amount], "430");  // revenue summed
    EXPECT_EQ(s.vat[0].code, "1");
    EXPECT_EQ(s.vat[1].base, "180");
    EXPECT_EQ(s.vatDocument, "2026015");
}

// The dialog keeps the accounts of the sheet it saved, its empty cells saved as "0": the next
// invoice rounds onto the template's credit account as the first did, and both balance.
TEST(IssuedInvoice, TheNextInvoiceAfterASavedOneRoundsOnTheSameSide) {
    IssueFixture f;
    f.inv.advances = {};
    PostingTemplate accounts{};
    accounts[0] = {"311", "", "", "", "", "", "", ""};
    accounts[1] = {"", "", "", "", "343", "21", "", ""};
    accounts[2] = {"", "", "", "", "343", "12", "", ""};
    accounts[4] = {"", "", "", "", "648", "", "", ""};
    accounts[5] = {"", "", "", "", "604", "", "", ""};
    const ledger::EntryRules rules{test::InvoicingInstall::control(), {}, {}, {}, {21, 12, 0}};
    for (int invoice = 1; invoice <= 2; ++invoice) {
        SCOPED_TRACE(invoice);
        PostingSheet s;
        s.month = 3;
        fill_invoice_sheet(s, f.inv, f.rates, accounts, QStringLiteral("3001"), test::InvoicingInstall::control());
        // 504.10 up to 505: the 0.90 credited to 648.
        EXPECT_EQ(s.lines[4][Amount], "0,9");
        const SheetTotals totals = sheet_totals(s);
        EXPECT_NEAR(totals.debit, 505, 0.001);
        EXPECT_NEAR(totals.credit, 505, 0.001);
        provisional_rows(s, rules, invoice_party(f.inv), 2026, DateValue::now());
        accounts = posting_template_of(s);
        EXPECT_EQ(accounts[4][0], "0");
    }
}

TEST(IssuedInvoice, StockAndPostingLandInOneTransaction) {
    IssueFixture f;
    const StockIssuePlan plan = plan_stock_issue(f.stockFolder, f.control, f.inv);
    ASSERT_EQ(plan.faults, QStringList{});
    ASSERT_EQ(plan.lines.size(), 1);
    const QList<qint64> ids =
        append_provisional_rows(f.install.invoicingFolder(), f.rows(), stock_issue_work(f.stockFolder, f.control, plan, 3));
    EXPECT_FALSE(ids.isEmpty());
    EXPECT_EQ(f.provisionalRows(), ids.size());

    const stock::StockCard card = f.cardNow();
    EXPECT_DOUBLE_EQ(card.quantity, 2);
    EXPECT_DOUBLE_EQ(card.value, 66.67);
    EXPECT_EQ(card.lastIssueDocument, 501);
    store::Database db(f.stockFolder);
    store::Query q = db.query(QStringLiteral("SELECT ucetni_obdobi, pohyb, doklad, mnozstvi, celkem_Kc, cena, cis_fa, "
                                             "odberatel, Text, prodejni_cena_bez_DPH, procento_DPH FROM Pohyby"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 3);
    EXPECT_EQ(q.value(1).toInt(), 60);
    EXPECT_EQ(q.value(2).toInt(), 501);
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), -1);
    EXPECT_DOUBLE_EQ(q.value(4).toDouble(), -33.33);
    EXPECT_DOUBLE_EQ(q.value(5).toDouble(), 33.33);
    EXPECT_DOUBLE_EQ(q.value(6).toDouble(), 2026015);
    EXPECT_EQ(q.value(7).toInt(), 7);
    EXPECT_EQ(q.value(8).toString(), "Statek Horní s.r.o.");
    EXPECT_DOUBLE_EQ(q.value(9).toDouble(), 180);
    EXPECT_DOUBLE_EQ(q.value(10).toDouble(), 12);
}

TEST(IssuedInvoice, AFailureAfterTheStockIssueTakesEverythingBack) {
    IssueFixture f;
    const StockIssuePlan plan = plan_stock_issue(f.stockFolder, f.control, f.inv);
    LinkedWork work = stock_issue_work(f.stockFolder, f.control, plan, 3);
    const auto issue = work.work;
    work.work = [issue](store::Database& db) {
        issue(db);
        throw ActionError(QStringLiteral("disk full"));
    };
    EXPECT_THROW(append_provisional_rows(f.install.invoicingFolder(), f.rows(), work), ActionError);
    EXPECT_EQ(f.provisionalRows(), 0);
    EXPECT_EQ(f.movements(), 0);
    EXPECT_DOUBLE_EQ(f.cardNow().quantity, 3);
    EXPECT_DOUBLE_EQ(f.cardNow().value, 100);
}

TEST(IssuedInvoice, EveryStockLineIsCheckedBeforeAnythingIsWritten) {
    IssueFixture f;
    f.inv.lines[2] = f.inv.lines[0];
    f.inv.lines[2][ColStockKey] = QStringLiteral("0000996000000501") + QString(29, QLatin1Char('0'));  // card 99
    f.inv.lines[3] = f.inv.lines[0];
    f.inv.lines[3][ColStockKey] = f.inv.lines[0][ColStockKey].left(6) + "10" + f.inv.lines[0][ColStockKey].mid(8);
    f.inv.lines[4] = f.inv.lines[0];
    f.inv.lines[4][ColStockKey] = QStringLiteral("12x");
    const StockIssuePlan plan = plan_stock_issue(f.stockFolder, f.control, f.inv);
    EXPECT_EQ(plan.faults, (QStringList{"Řádek 3 textu: skladová karta 99 už v ceníku není.",
                                        "Řádek 4 textu: pohyb 10 není výdej ze skladu.",
                                        "Řádek 5 textu: chybná skladová indikace."}));
    EXPECT_EQ(f.movements(), 0);
}

TEST(IssuedInvoice, AnInvoiceNotPostedIssuesInTheMonthOfItsTaxableDate) {
    IssueFixture f;
    EXPECT_EQ(month_without_posting(f.inv, 0), 3);
    EXPECT_EQ(month_without_posting(f.inv, 5), 5);
    issue_from_stock(f.stockFolder, f.control, plan_stock_issue(f.stockFolder, f.control, f.inv),
                     month_without_posting(f.inv, 0));
    store::Database db(f.stockFolder);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ucetni_obdobi FROM Pohyby")).toInt(), 3);
}

TEST(IssuedInvoice, ArchivedDataReloadsEqual) {
    IssueFixture f;
    f.inv.kind = CorrectionDocument;
    f.inv.recipient = {QStringLiteral("Sklad Lhota"), QStringLiteral("Dvůr 2"), QString(), QString()};
    f.inv.constantTexts[1] = QStringLiteral("Děkujeme za nákup – žluťoučký kůň");
    f.inv.countryCode = QStringLiteral("CZ65");
    f.inv.dueDays = QStringLiteral("14");
    write_invoice_data(f.install.invoicingFolder(), f.inv);
    const QString path = data_file_path(f.install.invoicingFolder(), QStringLiteral("02026015"));
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_TRUE(path.endsWith(QStringLiteral("archiv_d/FA     2026015.txt")));

    IssuedInvoice back;
    back.number = QStringLiteral("130");
    back.lines[7][ColText] = QStringLiteral("zbytek");
    read_invoice_data(path, back);
    IssuedInvoice expected = f.inv;
    for (InvoiceLine& l : expected.lines) l[ColStockKey].clear();  // the stock link is not archived
    EXPECT_EQ(invoice_data_lines(back), invoice_data_lines(expected));
    EXPECT_EQ(back.lines, expected.lines);
    EXPECT_EQ(back.taxableDate, f.inv.taxableDate);
    EXPECT_EQ(back.number, "2026015");

    QFile raw(path);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    EXPECT_TRUE(bytes.startsWith("3\r\nNE\r\n2026015\r\n"));
    EXPECT_TRUE(bytes.contains("\x9E"));  // "ž" in windows-1250
}

TEST(IssuedInvoice, PrintedPdfHoldsNumberPartnerLinesAndTotals) {
    IssueFixture f;
    f.inv.kind = TaxDocument;
    InvoicePrintContext ctx;
    ctx.own.radek1 = QStringLiteral("Demonstrační farma");
    ctx.own.ico = QStringLiteral("12345679");
    ctx.rates = f.rates;
    report::ReportDocument doc(issued_invoice_report(f.inv, ctx), issued_invoice_sources(f.inv));
    const QString pdf = f.install.temp.file(QStringLiteral("faktura.pdf"));
    report::write_pdf(doc, pdf);
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput()).simplified();
    for (const char* expected : {"DAŇOVÝ DOKLAD  č. 2026015", "Statek Horní s.r.o.", "Demonstrační farma", "Med květový",
                                 "Doprava", "180,00", "250,00", "Fakturováno s DPH celkem:", "504,10 Kč",
                                 "Zaokrouhlovací rozdíl:", "0,90 Kč", "CELKEM  K  ÚHRADĚ :", "384,00 Kč", "2026003",
                                 "DAŇOVÁ  SUMARIZACE", "VYÚČTOVÁNÍ PRO DPH 21 %:", "VYÚČTOVÁNÍ CELKEM:"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected).simplified())) << expected << "\n" << text.toStdString();
}
