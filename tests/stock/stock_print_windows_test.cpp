#include "stock/core/movements/movement_writer.h"
#include "stock/core/tables/stock_tables.h"
#include "stock/main_window/stock_main_window.h"
#include "shared/widgets/kept_window.h"
#include "stock/windows/movements_print_window.h"
#include "stock/windows/price_list_print_window.h"
#include "stock/windows/stocktaking_window.h"
#include "stock_install.h"
#include "support/preview_text.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::stock;

namespace {

// The stock program on one card received in January (10 at 5 Kč) and partly issued in March.
struct PrintDesk {
    test::StockInstall install;
    StockMainWindow main{install.programPath()};

    PrintDesk() {
        store::Database& db = main.session().database();
        StockCard c;
        c.store = 1;
        c.group = 5;
        c.nomenclature = "H-1";
        c.name = QString::fromUtf8("Hřebíky");
        c.unit = "kg";
        insert_card(db, c);
        const auto move = [&](int month, int code, double quantity, double price) {
            MovementRequest r;
            r.month = month;
            r.code = code;
            r.date = DateValue::fromYmd(2026, month, 10);
            r.document = 100 + month;
            r.quantity = quantity;
            r.price = price;
            record_movement(db, main.session().control, c.id, r);
        };
        move(1, 10, 10, 5);
        move(3, 60, 4, 0);
    }

    template <typename W> W& window() { return kept_window<W>(main, main.session()); }
    static void type(QWidget* w, const char* field, const char* text) {
        auto* edit = w->findChild<QLineEdit*>(QLatin1String(field));
        ASSERT_NE(edit, nullptr) << field;
        edit->clear();
        for (QChar c : QString::fromUtf8(text)) {
            if (c.unicode() < 128) QTest::keyClick(edit, c.toLatin1());
            else edit->insert(QString(c));  // letters QTest cannot type
        }
    }
    static QPushButton* button(QWidget* w, const char* name) { return w->findChild<QPushButton*>(QLatin1String(name)); }
    static QString printed(QWidget* w, const char* name) {
        return test::preview_text_of([&] { QTest::mouseClick(button(w, name), Qt::LeftButton); });
    }
};

} // namespace

TEST(StockPrintWindows, PriceListOffersTheReconstructionForAMonthOrADayAndPrintsTheStateThen) {
    PrintDesk d;
    auto& w = d.window<PriceListPrintWindow>();
    QPushButton* reconstructed = w.button(PriceListPrintWindow::Form::Itemised, true);
    EXPECT_FALSE(reconstructed->isEnabled());
    d.type(&w, "Edit27", "13");
    EXPECT_FALSE(reconstructed->isEnabled());
    d.type(&w, "Edit27", "2");
    EXPECT_TRUE(reconstructed->isEnabled());
    d.type(&w, "scKeDni", "1.2.2026");
    EXPECT_FALSE(reconstructed->isEnabled());  // month and day together
    d.type(&w, "Edit27", "");
    EXPECT_TRUE(reconstructed->isEnabled());

    d.type(&w, "Edit27", "2");
    d.type(&w, "scKeDni", "");
    d.type(&w, "Edit24", "2");
    const QString february = d.printed(&w, "Button6");
    EXPECT_TRUE(february.contains("rekonstrukce ke konci účetního období 2/2026")) << february.toStdString();
    EXPECT_TRUE(february.contains("|10|5,00|50,00|")) << february.toStdString();  // before the March issue
    EXPECT_TRUE(february.contains("Součet za materiálovou skupinu:|50,00")) << february.toStdString();
    const QString now = d.printed(&w, "Button2");
    EXPECT_TRUE(now.contains("AKTUÁLNÍ  TISK  CENÍKU  POLOŽKOVÝ"));
    EXPECT_TRUE(now.contains("|6|5,00|30,00|")) << now.toStdString();

    d.type(&w, "Edit21", "");
    QTest::mouseClick(d.button(&w, "Button2"), Qt::LeftButton);
    EXPECT_EQ(d.install.told.value(0), "U této volby musíte zadat třídící hledisko.");
}

TEST(StockPrintWindows, MovementsBulkIssueNeedsTheThirdSubtotalAndPrintsIssuesOnly) {
    PrintDesk d;
    auto& w = d.window<MovementsPrintWindow>();
    QTest::mouseClick(d.button(&w, "Button7"), Qt::LeftButton);
    EXPECT_EQ(d.install.told.value(0), "Není vyplněné třetí okno pro součty - opravte.");
    d.type(&w, "Edit26", "14");
    const QString note = d.printed(&w, "Button7");
    EXPECT_TRUE(note.contains("HROMADNÁ  VÝDEJKA  PRO|doklad:  103")) << note.toStdString();
    EXPECT_TRUE(note.contains("|4,000|5,00|20,00|")) << note.toStdString();  // issued amounts print positive
    EXPECT_FALSE(note.contains("101"));  // the January receipt is no issue

    const QString accounts = d.printed(&w, "Button6");
    EXPECT_TRUE(accounts.contains("(účetní období bez omezení)"));
    EXPECT_TRUE(accounts.contains("|50,00|-20,00|30,00|")) << accounts.toStdString();
}

TEST(StockPrintWindows, StocktakingNeedsThePlaceAndDay) {
    PrintDesk d;
    auto& w = d.window<StocktakingWindow>();
    QTest::mouseClick(d.button(&w, "Button2"), Qt::LeftButton);
    EXPECT_EQ(d.install.told.value(0), "Nezadali jste údaj \"V Praze dne ...\"");
    d.type(&w, "Edit12", "V Lhotě dne 31.12.2026");
    const QString list = d.printed(&w, "Button2");
    EXPECT_TRUE(list.contains("INVENTURNÍ  SOUPIS  ZÁSOB"));
    EXPECT_TRUE(list.contains("1.|1|5|H-1|Hřebíky|kg|5|6,00|30,00|")) << list.toStdString();
    EXPECT_TRUE(list.contains("V Lhotě dne 31.12.2026"));
}
