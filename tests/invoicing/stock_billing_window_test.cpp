#include "invoicing/core/control/stock_invoicing_record.h"
#include "invoicing/main_window/invoicing_main_window.h"
#include "invoicing/windows/stock_billing/stock_billing_window.h"
#include "invoicing_install.h"
#include "platform/store/database.h"
#include "platform/store/query.h"
#include "shared/ui_helpers.h"
#include "shared/widgets/print_preview_window.h"
#include "stock/core/control/stock_control_record.h"
#include "stock/core/tables/stock_tables.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include "invoicing/core/posting/provisional_posting.h"
#include "shared/widgets/date_field.h"
#include "shared/core/dates.h"
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::invoicing;

namespace {

// A firm whose stock issued goods to two customers in March, one at a rate the firm no longer has
// when `stray_rate` is set, and whose stock-invoicing record posts everything.
struct StockBillingFirm {
    test::InvoicingInstall install;
    QString stockFolder = install.firm.moduleFolder(QStringLiteral("Zudodo"));

    explicit StockBillingFirm(bool stray_rate = false) {
        QDir().mkpath(stockFolder);
        store::Database stock(stockFolder);
        stock::create_missing_stock_tables(stock);
        stock::StockControlRecord control = stock::StockControlRecord::defaults("/");
        control.invoiced_codes = {50, 69};
        control.invoiced_groups = {stock::CodeRange{1, 9}, stock::CodeRange{0, 0}};
        control.save(stock::stock_control_path(stockFolder));
        issue(stock, 10, 1, "Oves", 2, 4800, 12);
        issue(stock, 10, 2, "Ječmen", 1, 5100, 12);
        issue(stock, 20, 0, "Seno", 3, 900.5, stray_rate ? 15 : 21);
        store::Database ledger(install.firm.ledgerFolder());
        ledger.exec("INSERT INTO Adresy (Cislo, Radek1, Radek4, PSC) VALUES (10, 'Statek Horní', 'Nové Město', '54901')");

        StockInvoicingRecord r = StockInvoicingRecord::defaults(QStringLiteral("C"));
        r.next_number = QStringLiteral("2026100");
        r.bank_code = QStringLiteral("0100");
        r.account_number = QStringLiteral("123456789");
        r.bank_name = QStringLiteral("Komerční banka");
        r.revenue_rows[0] = {"1", "9", "604/100-01 000"};
        r.other_groups_account = QStringLiteral("604/900-01 000");
        r.rounding_account = QStringLiteral("648/001-00 000");
        r.customer_account = QStringLiteral("311/100-01");
        r.archive_after_issue = 2;
        QDir().mkpath(install.invoicingFolder());
        r.save(install.invoicingFolder() + QStringLiteral("/rid_fa_s.idx"));
    }

    static void issue(store::Database& db, int customer, int point, const char* name, double quantity, double price,
                      double rate) {
        db.insert(stock::movements_table,
                  {{"ucetni_obdobi", 3}, {"pohyb", 60}, {"mat_sk", 1}, {"cis_fa", 0.0}, {"odberatel", customer},
                   {"odb_misto", point}, {"datum", QVariant::fromValue(DateValue::fromYmd(2026, 3, 5))},
                   {"Nazev", QString::fromUtf8(name)}, {"MJ", "t"}, {"mnozstvi", -quantity},
                   {"prodejni_cena_bez_DPH", price}, {"procento_DPH", rate}});
    }

    QList<double> invoiceNumbers() {
        store::Database stock(stockFolder);
        QList<double> numbers;
        store::Query q = stock.query("SELECT cis_fa FROM Pohyby ORDER BY Pocitadlo");
        while (q.next()) numbers << q.value(0).toDouble();
        return numbers;
    }

    // Debit and credit of the provisional journal, none when it is not there.
    std::optional<std::pair<double, double>> provisionalSides() {
        store::Database db(install.invoicingFolder());
        if (!db.tableExists("Uctovano")) return std::nullopt;
        store::Query q = db.query("SELECT round(sum(Kcs_MD), 2), round(sum(Kcs_Dal), 2) FROM Uctovano");
        q.next();
        return std::pair{q.value(0).toDouble(), q.value(1).toDouble()};
    }
};

void wait_for_preview(PrintPreviewWindow& preview) {
    QElapsedTimer waited;
    waited.start();
    while (!preview.rendering_finished() && waited.elapsed() < 20000) QCoreApplication::processEvents();
}

// The texts of the preview's pages, joined by "|", once it is laid out.
QString laid_out_text(PrintPreviewWindow& preview) {
    wait_for_preview(preview);
    QString text;
    for (const auto& inst : preview.document()->instances())
        for (int i = 0; i < int(inst.items.size()); ++i) text += preview.document()->item_text(inst, i) + '|';
    return text;
}

// Types `text` into a grid cell where the keyboard sends the keys: the grid, then the editor
// open in its cell; Enter commits.
void type_cell(QTableWidget* grid, int row, int column, const QString& text) {
    grid->setCurrentCell(row, column);
    for (const QChar c : text) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

// Types the month and the first document number and presses "Zpracuj fakturaci" by keys.
void start_billing(StockBillingWindow& window, const QString& month) {
    auto* monthEdit = window.findChild<QLineEdit*>("edObdobi");
    monthEdit->setFocus();
    QTest::keyClicks(monthEdit, month);
    auto* document = window.findChild<QLineEdit*>("edDokladOd");
    document->setFocus();
    QTest::keyClicks(document, "501");
    auto* start = window.findChild<QPushButton*>("btZpracuj");
    start->setFocus();
    QTest::keyClick(start, Qt::Key_Return);
}

} // namespace

TEST(StockBillingWindow, ConfirmedRunPostsBalancedAndNumbersTheMovements) {
    StockBillingFirm f;
    InvoicingMainWindow main(f.install.programPath());
    StockBillingWindow window(main.session(), &main);
    window.showRecord(main.session().stock);
    window.show();
    // The supply is offered inside the folder's year, the issue is today, noted when outside it.
    const QDate today = QDate::currentDate();
    EXPECT_EQ(window.findChild<DateField*>("deZdanitelnePlneni")->date().date(), day_in_year(today, main.session().year()));
    EXPECT_EQ(window.findChild<DateField*>("deVystaveni")->date().date(), today);
    EXPECT_EQ(window.findChild<QLabel*>("deVystaveniMimoRok")->isVisible(), today.year() != main.session().year());
    QString previewText;
    window.previewRunner = [&](PrintPreviewWindow& preview) {
        previewText = laid_out_text(preview);
        preview.close();
    };
    start_billing(window, "3");

    EXPECT_TRUE(previewText.contains("FAKTURA - DAŇOVÝ  DOKLAD  č. 2026100")) << previewText.toStdString();
    EXPECT_TRUE(previewText.contains("Statek Horní"));
    EXPECT_EQ(f.invoiceNumbers(), (QList<double>{2026100, 2026100, 2026101}));
    const auto sides = f.provisionalSides();
    ASSERT_TRUE(sides);
    // 14 700 + 12 % = 16 464; 2 701,50 + 21 % (567,40) = 3 268,90, to ten hallers.
    EXPECT_DOUBLE_EQ(sides->first, 16464 + 3268.9);
    EXPECT_DOUBLE_EQ(sides->first, sides->second);
    EXPECT_EQ(window.findChild<QLineEdit*>("edCislovatOd")->text(), "2026102");
    EXPECT_EQ(window.findChild<QLineEdit*>("edDokladOd")->text(), "503");
    EXPECT_EQ(StockInvoicingRecord::load(f.install.invoicingFolder() + "/rid_fa_s.idx").next_number, "2026102");
    EXPECT_TRUE(f.install.warned.isEmpty()) << f.install.warned.join('\n').toStdString();
    EXPECT_TRUE(f.install.told.isEmpty()) << "numbered from the offered number: no word";

    // A second run finds nothing left to bill.
    window.findChild<QLineEdit*>("edObdobi")->clear();
    start_billing(window, "3");
    EXPECT_EQ(f.install.told.last(), "V souboru skladové evidence není žádná položka k fakturaci.");
}

// A first number typed below the series' next one is raised, and the user is told to which.
TEST(StockBillingWindow, AFirstNumberTheSeriesHasGivenIsRaisedWithAWord) {
    StockBillingFirm f;
    InvoicingMainWindow main(f.install.programPath());
    StockBillingWindow window(main.session(), &main);
    window.showRecord(main.session().stock);
    window.show();
    QStringList toldBeforePreview;
    window.previewRunner = [&](PrintPreviewWindow& preview) {
        toldBeforePreview = f.install.told;
        preview.close();
    };
    auto* first = window.findChild<QLineEdit*>("edCislovatOd");
    first->setFocus();
    first->selectAll();
    QTest::keyClicks(first, "2026050");
    start_billing(window, "3");
    EXPECT_EQ(toldBeforePreview, QStringList{"Číslo 2026050 v poli „Číslovat od“ už řada faktur použila nebo je "
                                             "obsazené: faktury dostanou čísla od 2026100."});
    EXPECT_EQ(f.invoiceNumbers(), (QList<double>{2026100, 2026100, 2026101}));
    EXPECT_EQ(first->text(), "2026102");
}

TEST(StockBillingWindow, ADocumentNumberTheMonthHoldsForAnInvoiceIsAskedAboutBeforeTheRun) {
    StockBillingFirm f;
    // An issued invoice's posting took document 502 of March; the run's two documents are 501-502.
    ledger::JournalRow row{{"Rok_zuctovani", 2026}, {"Mesic_zuctovani", 3}, {"Doklad", 502}, {"Su", 311},
                           {"Kcs_MD", 121.0}, {"Puvod", invoice_posting_origin}};
    append_provisional_rows(f.install.invoicingFolder(), {row});
    InvoicingMainWindow main(f.install.programPath());
    StockBillingWindow window(main.session(), &main);
    window.showRecord(main.session().stock);
    window.show();
    bool previewed = false;
    window.previewRunner = [&](PrintPreviewWindow& preview) {
        previewed = true;
        preview.close();
    };
    f.install.answer = false;
    start_billing(window, "3");
    ASSERT_EQ(f.install.asked.size(), 1);
    EXPECT_TRUE(f.install.asked[0].startsWith("Účetní doklad č. 502 už v měsíci březen 2026 je (FA zboží a služeb)."))
        << f.install.asked[0].toStdString();
    EXPECT_FALSE(previewed);
    EXPECT_EQ(f.invoiceNumbers(), (QList<double>{0, 0, 0}));
    EXPECT_EQ(StockInvoicingRecord::load(f.install.invoicingFolder() + "/rid_fa_s.idx").next_number, "2026100");
}

// The month chosen offers the first document number above the month's documents in both journals;
// a number the user typed stays.
TEST(StockBillingWindow, TheMonthChosenOffersItsFirstFreeDocumentNumber) {
    StockBillingFirm f;
    ledger::JournalRow row{{"Rok_zuctovani", 2026}, {"Mesic_zuctovani", 3}, {"Doklad", 502}, {"Su", 311},
                           {"Kcs_MD", 121.0}, {"Puvod", invoice_posting_origin}};
    append_provisional_rows(f.install.invoicingFolder(), {row});
    store::Database ledger(f.install.firm.ledgerFolder());
    ledger.exec("INSERT INTO Uctovano (Rok_zuctovani, Mesic_zuctovani, Doklad, Su, Kcs_MD, Kcs_Dal) VALUES "
                "(2026, 3, 740, 501, 10, 0), (2026, 4, 900, 501, 10, 0)");
    InvoicingMainWindow main(f.install.programPath());
    StockBillingWindow window(main.session(), &main);
    window.showRecord(main.session().stock);
    window.show();
    auto* month = window.findChild<QLineEdit*>("edObdobi");
    auto* document = window.findChild<QLineEdit*>("edDokladOd");
    month->setFocus();
    QTest::keyClicks(month, "3");
    QTest::keyClick(month, Qt::Key_Return);
    EXPECT_EQ(document->text(), "741");
    document->setText("800");
    month->setText("4");
    QTest::keyClick(month, Qt::Key_Return);
    EXPECT_EQ(document->text(), "800");
}

TEST(StockBillingWindow, StornoFromThePreviewWritesNothing) {
    StockBillingFirm f;
    InvoicingMainWindow main(f.install.programPath());
    StockBillingWindow window(main.session(), &main);
    window.showRecord(main.session().stock);
    window.show();
    window.previewRunner = [](PrintPreviewWindow& preview) {
        wait_for_preview(preview);
        preview.findChild<QAbstractButton*>("btStorno")->click();
    };
    start_billing(window, "3");
    EXPECT_EQ(f.invoiceNumbers(), (QList<double>{0, 0, 0}));
    EXPECT_FALSE(f.provisionalSides());
    EXPECT_EQ(window.findChild<QLineEdit*>("edCislovatOd")->text(), "2026100");
    EXPECT_TRUE(window.findChild<QPushButton*>("btZpracuj")->isEnabled());
}

TEST(StockBillingWindow, RefusesBeforeReadingWhenTheSettingsOrRatesAreWrong) {
    StockBillingFirm f(true);
    InvoicingMainWindow main(f.install.programPath());
    StockBillingWindow window(main.session(), &main);
    window.showRecord(main.session().stock);
    window.show();
    bool previewed = false;
    window.previewRunner = [&](PrintPreviewWindow& preview) {
        previewed = true;
        preview.close();
    };
    auto* start = window.findChild<QPushButton*>("btZpracuj");
    auto* month = window.findChild<QLineEdit*>("edObdobi");
    for (const char* typed : {"0", "13", ""}) {
        month->setText(QString::fromLatin1(typed));
        EXPECT_FALSE(start->isEnabled()) << typed;
    }

    // The customer account loses its hyphen: its marker shows and the run stops on row 6.
    auto* customer = window.findChild<QLineEdit*>("edUcet6");
    customer->setFocus();
    customer->selectAll();
    QTest::keyClicks(customer, "311/10001");
    EXPECT_TRUE(window.findChild<QLabel*>("lbChyba6")->isVisibleTo(&window));
    start_billing(window, "3");
    ASSERT_EQ(f.install.warned.size(), 1);
    EXPECT_TRUE(f.install.warned[0].contains("Chybné zadání na řádku 6.")) << f.install.warned[0].toStdString();

    // Mended, the run stops on the line at 15 % and lists it.
    customer->setText("311/100-01");
    EXPECT_FALSE(window.findChild<QLabel*>("lbChyba6")->isVisibleTo(&window));
    month->clear();
    start_billing(window, "3");
    ASSERT_EQ(f.install.warned.size(), 2);
    EXPECT_TRUE(f.install.warned[1].contains("odběratel 20: Seno (DPH 15 %)")) << f.install.warned[1].toStdString();
    EXPECT_FALSE(previewed);
    EXPECT_EQ(f.invoiceNumbers(), (QList<double>{0, 0, 0}));
}

TEST(StockBillingWindow, OpensFromTheMenuOnlyWithTheStockFilesAndKeepsItsSettingsOnEsc) {
    test::InvoicingInstall install;
    InvoicingMainWindow main(install.programPath());
    main.runAction("acFakturaceSkladova");
    ASSERT_EQ(install.warned.size(), 1);
    EXPECT_TRUE(install.warned[0].contains("nebyly nalezeny soubory pro zásoby:\n- \"RID_ZAS.IDX\"\n- \"POHYBY.DB\""))
        << install.warned[0].toStdString();

    StockBillingFirm f;
    InvoicingMainWindow withStock(f.install.programPath());
    test::on_next_modal([](QWidget* window) {
        EXPECT_EQ(window->objectName(), "TForm15");
        auto* bankName = window->findChild<QLineEdit*>("edBankaSlovy");
        bankName->setFocus();
        bankName->selectAll();
        QTest::keyClicks(bankName, "Fio banka");
        QTest::keyClick(bankName, Qt::Key_Escape);
    });
    withStock.runAction("acFakturaceSkladova");
    EXPECT_EQ(withStock.session().stock.bank_name, "Fio banka");
    EXPECT_EQ(withStock.session().stock.next_number, "2026100");
}

TEST(StockBillingWindow, CancellationReleasesTheBilledMovementsForANewRun) {
    StockBillingFirm f;
    InvoicingMainWindow main(f.install.programPath());
    StockBillingWindow window(main.session(), &main);
    window.showRecord(main.session().stock);
    window.show();
    window.previewRunner = [](PrintPreviewWindow& preview) {
        wait_for_preview(preview);
        preview.close();
    };
    start_billing(window, "3");
    ASSERT_EQ(f.invoiceNumbers(), (QList<double>{2026100, 2026100, 2026101}));

    test::on_next_modal([](QWidget* cancellation) {
        EXPECT_EQ(cancellation->objectName(), "TForm17");
        auto* month = cancellation->findChild<QLineEdit*>("edMesic");
        auto* run = cancellation->findChild<QPushButton*>("btZrusit");
        EXPECT_FALSE(run->isEnabled());
        QTest::keyClicks(month, "3");
        QTest::keyClicks(cancellation->findChild<QLineEdit*>("edOd"), "2026100");
        QTest::keyClicks(cancellation->findChild<QLineEdit*>("edDo"), "2026100");
        run->setFocus();
        QTest::keyClick(run, Qt::Key_Return);
        QTest::keyClick(run, Qt::Key_Escape);
    });
    main.runAction("acZruseniSkladoveFakturace");
    EXPECT_EQ(f.install.told.last(), "Byly stornovány 2 položky.");
    EXPECT_EQ(f.invoiceNumbers(), (QList<double>{0, 0, 2026101}));

    // Billed again: a number once given is not given again, even when the user types it.
    auto* first = window.findChild<QLineEdit*>("edCislovatOd");
    first->setText("2026100");
    window.findChild<QLineEdit*>("edObdobi")->clear();
    window.findChild<QLineEdit*>("edDokladOd")->clear();
    start_billing(window, "3");
    EXPECT_EQ(f.invoiceNumbers(), (QList<double>{2026102, 2026102, 2026101}));
}

TEST(StockBillingWindow, DeliveryPointsAreTypedIntoTheGridAndPrintOnTheInvoice) {
    StockBillingFirm f;
    InvoicingMainWindow main(f.install.programPath());
    test::on_next_modal([&](QWidget* window) {
        EXPECT_EQ(window->objectName(), "TForm18");
        auto* grid = window->findChild<QTableWidget*>("DBGrid1");
        test::show_active(window);
        auto* add = window->findChild<QPushButton*>("btPridat");
        add->click();
        // A customer 0 is refused; the row waits for a real one.
        type_cell(grid, 0, 0, "0");
        EXPECT_EQ(f.install.warned.size(), 1);
        type_cell(grid, 0, 0, "10");
        type_cell(grid, 0, 1, "2");
        type_cell(grid, 0, 2, "Sklad u silnice");
        QTest::keyClick(grid, Qt::Key_Escape);
    });
    main.runAction("acAktivaceOdbernihoMista");
    store::Database invoicing(f.install.invoicingFolder());
    store::Query q = invoicing.query("SELECT Odberatel, Odb_misto, Slovy FROM Odb_mist");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 10);
    EXPECT_EQ(q.value(1).toInt(), 2);
    EXPECT_EQ(q.value(2).toString(), "Sklad u silnice");
    EXPECT_FALSE(q.next());

    StockBillingWindow window(main.session(), &main);
    window.showRecord(main.session().stock);
    window.show();
    QString previewText;
    window.previewRunner = [&](PrintPreviewWindow& preview) {
        previewText = laid_out_text(preview);
        preview.findChild<QAbstractButton*>("btStorno")->click();
    };
    start_billing(window, "3");
    EXPECT_TRUE(previewText.contains("Odběrní místo 2 : Sklad u silnice")) << previewText.toStdString();
}
