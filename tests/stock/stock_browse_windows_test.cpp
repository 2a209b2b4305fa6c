/*
 * Drives the price list, stock card and documents windows over a temporary installation and checks
 * what they list, export, print and save. Cards and movements are written straight to the database
 * before a window lists them. The stock card and documents windows open modally, so the checks are
 * registered first and run while the opening call is still waiting; rejecting the window lets that
 * call return. Dialogs opened from inside a window are handled in the same way, one level deeper.
 */
#include "shared/core/accounting_values.h"
#include "shared/widgets/grid_helpers/grid_export.h"
#include "stock/core/cards/stock_card.h"
#include "stock/core/tables/stock_tables.h"
#include "stock/main_window/stock_main_window.h"
#include "shared/widgets/kept_window.h"
#include "stock/windows/price_list_window.h"
#include "stock/windows/stock_card_window.h"
#include "stock/windows/stock_documents_window.h"
#include "stock_install.h"
#include "support/preview_text.h"
#include "shared/ui_helpers.h"

#include <QComboBox>
#include <QRegularExpression>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringDecoder>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::stock;

namespace {

// The installation is declared before the main window because the window is built from its path;
// being destroyed in reverse order, the window also goes first.
struct BrowseDesk {
    test::StockInstall install;
    StockMainWindow main{install.programPath()};

    store::Database& db() { return main.session().database(); }
    void card(int store, const char* number, const char* name, double quantity, double value) {
        StockCard c;
        c.store = store;
        c.group = 5;
        c.nomenclature = QString::fromUtf8(number);
        c.name = QString::fromUtf8(name);
        c.unit = "ks";
        c.quantity = quantity;
        c.value = value;
        insert_card(db(), c);
    }
    // Writes only the movement row and touches no card. The state after the movement is made up
    // from the quantity, so a quantity of 2 leaves 102 pieces worth 1 020.
    void movement(int month, int number, int code, double quantity, double net, double rate, const char* address = "") {
        db().insert(movements_table, {{"ucetni_obdobi", month}, {"doklad", number}, {"pohyb", code}, {"sklad", 1},
                                      {"mat_sk", 5}, {"Nomenklatura", "A1"}, {"Nazev", "Oves"},
                                      {"datum", QVariant::fromValue(DateValue::fromYmd(2026, month, 3))},
                                      {"mnozstvi", quantity}, {"celkem_Kc", quantity * 10}, {"stav_mno", 100 + quantity},
                                      {"stav_Kc", 1000 + quantity * 10}, {"prodejni_cena_bez_DPH", net},
                                      {"procento_DPH", rate}, {"adr1", QString::fromUtf8(address)}});
    }
    template <typename W> W& window() { return kept_window<W>(main, main.session()); }
};

// Column 2 is the stock number, after store and material group.
QString current_number(PriceListWindow& w) {
    return w.grid()->model()->index(w.grid()->currentIndex().row(), 2).data().toString();
}

} // namespace

TEST(StockBrowseWindows, PriceListKeepsTheCardAcrossOrdersAndExportsWhatItLists) {
    BrowseDesk d;
    d.card(1, "B2", "Ábel", 1, 10);
    d.card(2, "A1", "Zeman", 0, 0.4);
    d.card(1, "C3", "Tabule", -2, -5);
    auto& w = d.window<PriceListWindow>();
    w.list();
    ASSERT_EQ(w.grid()->model()->rowCount(), 3);
    w.grid()->setCurrentIndex(w.grid()->model()->index(1, 0));  // C3: store 1 comes first
    ASSERT_EQ(current_number(w), "C3");
    auto* order = w.findChild<QComboBox*>("scTrideni");
    // Setting the index from code does not emit activated in Qt, so the test emits it as a user's
    // choice would.
    order->setCurrentIndex(5);  // by name
    emit order->activated(5);
    EXPECT_EQ(current_number(w), "C3");
    // C3 is the second row in both orders: B2, C3, A1 by store and Ábel, Tabule, Zeman by name.
    EXPECT_EQ(w.grid()->currentIndex().row(), 1);

    auto* shown = w.findChild<QComboBox*>("scZobrazit");
    shown->setCurrentIndex(2);  // "Nulové": a card without quantity but with a value left shows too
    emit shown->activated(2);
    EXPECT_EQ(w.grid()->model()->rowCount(), 1);
    EXPECT_EQ(current_number(w), "A1");  // the kept card is gone: the first one is current

    // The answer has to be arranged before the export, which shows its message box before it
    // returns.
    const auto box = test::answer_next_box();
    const QString file = w.export_csv(false);
    EXPECT_EQ(box->text, "Export do tabulkového kalkulátoru proběhl úspěšně.");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QStringDecoder("Windows-1250").decode(f.readAll());
    // Skipping empty parts drops the piece after the last line end, so the two lines are the
    // header and the one card still listed.
    const QStringList lines = text.split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith("Sklad;Mat. skupina;Nomenklatura;Název;MJ;")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].contains("\"A1\";\"Zeman\"")) << lines[1].toStdString();
}

// The opening state is worked back from the month's first movement: it left 99 pieces worth 990
// after an issue of 1 worth 10, so 100 and 1 000 stood there before. The closing state is the one
// stored with the last movement.
TEST(StockBrowseWindows, StockCardListsTheCardsMovementsAndPrintsTheMonthStates) {
    BrowseDesk d;
    d.movement(2, 5, 10, 4, 0, 0);
    d.movement(3, 6, 60, -1, 0, 0);
    d.movement(3, 7, 10, 2, 0, 0);
    auto& w = d.window<StockCardWindow>();
    test::on_next_modal([&](QWidget*) {
        w.findChild<QLineEdit*>("Edit1")->setText("3");
        w.findChild<QLineEdit*>("Edit2")->setText("3");
        w.list();
        EXPECT_EQ(w.grid()->model()->rowCount(), 2);
        EXPECT_EQ(w.findChild<QLabel*>("lbPolozka3")->text(), "Nomenklatura: A1");
        const QString printed = test::preview_text_of([&] { w.preview(); });
        EXPECT_TRUE(printed.contains("za  období  3 / 2026")) << printed.toStdString();
        // The state before the month's first movement, and after its last one.
        EXPECT_TRUE(printed.contains(QRegularExpression("stav  k  1\\.3\\.2026 :\\|+100,000\\|1 000,00"))) << printed.toStdString();
        EXPECT_TRUE(printed.contains(QRegularExpression("stav  k  31\\.3\\.2026 :\\|+102,000\\|1 020,00"))) << printed.toStdString();
        // No movement falls into months 5 and 6, so the list empties and the label must lose the
        // number shown before.
        w.findChild<QLineEdit*>("Edit1")->setText("5");
        w.findChild<QLineEdit*>("Edit2")->setText("6");
        w.list();
        EXPECT_EQ(w.grid()->model()->rowCount(), 0);
        EXPECT_EQ(w.findChild<QLabel*>("lbPolozka3")->text(), "Nomenklatura: ");
        w.reject();
    });
    // Returns only after the callback above has rejected the window.
    w.open_card(1, 5, "A1", "Oves");
}

TEST(StockBrowseWindows, DocumentsShowTheSaleRecapitulationAndCorrectTheAddressOnTheWholeDocument) {
    BrowseDesk d;
    // The sale codes and VAT rates are set before the window is opened, as they decide whether the
    // VAT panel shows and how it adds up.
    d.main.session().control.invoiced_codes = {70, 79};
    d.main.session().vat = {21, 12, 0};
    d.movement(3, 12, 70, -10, 100, 21, "Statek");
    d.movement(3, 12, 70, -2, 50, 0, "Statek");
    d.movement(4, 12, 70, -5, 100, 21, "Jiný");  // the same number a month later
    d.movement(3, 8, 10, 5, 0, 0);
    auto& w = d.window<StockDocumentsWindow>();
    test::on_next_modal([&](QWidget*) {
        // Four movements make three documents, since both lines of 3/12/70 belong together.
        ASSERT_EQ(w.list()->rowCount(), 3);
        w.list()->setCurrentCell(1, 0);  // 3/12/70 after 4/12/70
        ASSERT_EQ(w.selected()->period, 3);
        EXPECT_TRUE(w.vat()->isVisibleTo(&w));
        // Row 0 is the first rate: 10 * 100 plus 21 % is 1 210. Row 3 holds the 100 at 0 %, and
        // row 4 the total of 1 310.
        EXPECT_EQ(w.vat()->item(0, 2)->text(), "1 210,00");
        EXPECT_EQ(w.vat()->item(3, 0)->text(), "100,00");
        EXPECT_EQ(w.vat()->item(4, 2)->text(), "1 310,00");
        EXPECT_TRUE(w.action_button("acProdejka")->isVisibleTo(&w));
        EXPECT_FALSE(w.action_button("acPrijemka")->isVisibleTo(&w));

        test::on_next_modal([](QWidget* dialog) {
            auto* first = dialog->findChild<QLineEdit*>("scAdr1");
            EXPECT_EQ(first->text(), "Statek");
            first->setText("Farma Dub");
            QTest::mouseClick(dialog->findChild<QPushButton*>("btUlozit"), Qt::LeftButton);
        });
        QTest::mouseClick(w.findChild<QPushButton*>("lbAdr1"), Qt::LeftButton);
        EXPECT_EQ(w.findChild<QPushButton*>("lbAdr1")->text(), "Farma Dub");
        // Both lines of the document carry the new address, though the dialog was opened and saved
        // once.
        EXPECT_EQ(d.db().scalar("SELECT COUNT(*) FROM Pohyby WHERE adr1 = 'Farma Dub'").toInt(), 2);
        EXPECT_EQ(d.db().scalar("SELECT adr1 FROM Pohyby WHERE ucetni_obdobi = 4").toString(), "Jiný");

        // Esc asks before a typed change is dropped; "Ne" keeps the dialog open, "Ano" writes nothing.
        test::on_next_modal([&](QWidget* dialog) {
            dialog->findChild<QLineEdit*>("scAdr1")->setText("Překlep");
            QTest::keyClick(dialog, Qt::Key_Escape);
            EXPECT_EQ(d.install.asked.value(0), "Adresa není uložená. Zavřít okno a změny zahodit?");
            EXPECT_TRUE(dialog->isVisible());
            // The same key now gets the answer "Ano", so the second Esc closes the dialog.
            d.install.answer = true;
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        QTest::mouseClick(w.findChild<QPushButton*>("lbAdr1"), Qt::LeftButton);
        // Put back to "Ne" so that a later question is not confirmed by accident.
        d.install.answer = false;
        EXPECT_EQ(d.db().scalar("SELECT COUNT(*) FROM Pohyby WHERE adr1 = 'Farma Dub'").toInt(), 2);

        w.list()->setCurrentCell(2, 0);  // the receipt: no VAT panel
        EXPECT_FALSE(w.vat()->isVisibleTo(&w));
        // The name is typed just before closing and read back at the end from the ledger folder's
        // accounting values, so it has to outlive the window.
        w.findChild<QLineEdit*>("scVystavil")->setText("Jana Nová");
        w.reject();
    });
    w.open_documents();
    EXPECT_EQ(read_accounting_value("zas_doklad_vystavil", "", d.main.session().ledgerFolder), "Jana Nová");
}
