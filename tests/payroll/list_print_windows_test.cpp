// The lists' prints reached from their windows by the keyboard, as the preview shows them.
#include "payroll/main_window/payroll_main_window.h"
#include "payroll/windows/calendar/working_calendar_window.h"
#include "payroll/windows/code_lists/external_inputs_window.h"
#include "payroll/windows/code_lists/machines_window.h"
#include "payroll/windows/fixed/fixed_items_window.h"
#include "payroll/windows/paylist/pay_list_parameters_window.h"
#include "platform/store/database.h"
#include "shared/core/module_state.h"
#include "support/../payroll/payroll_install.h"
#include "support/checkout_paths.h"
#include "support/preview_text.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::payroll;

namespace {

struct ListPrints {
    test::PayrollInstall install;
    std::unique_ptr<PayrollMainWindow> main;
    ListPrints() {
        main = std::make_unique<PayrollMainWindow>(install.programPath());
        module_state().templates_folder = test::shipped_data(QStringLiteral("sablony"));
        store::Database db(install.firm.payrollFolder());
        db.exec("INSERT INTO Os_karty (Cislo, Prijmeni, Jmeno) VALUES (4, 'Dvořák', 'Karel')");
        db.exec("INSERT INTO Stroje (Stroj, Su, Au, St, Vykon, Sazba) VALUES (12, 518, 1, 99, 5, 350.5), (30, 518, 2, 1, 5, 90)");
        db.exec("INSERT INTO Fixni (Cislo_pracovnika, Sloupec, Kcs) VALUES (4, 7, 2500)");
    }
    // Ctrl+P on the list with the second row current: the preview's text, and the row afterwards.
    template <typename Window> QString previewByKeyboard(Window& w, int row = 0) {
        w.load(main->session());
        w.show();
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        w.grid()->setCurrentIndex(w.grid()->model()->index(row, 0));
        const QString text = test::preview_text_of([&] { QTest::keyClick(w.grid(), Qt::Key_P, Qt::ControlModifier); });
        EXPECT_EQ(w.grid()->currentIndex().row(), row) << "the current row is kept";
        return text;
    }
};

} // namespace

TEST(ListPrintWindows, ControlPPreviewsEachListWithItsRows) {
    ListPrints p;
    ASSERT_TRUE(p.main->session().open) << p.install.told.join('\n').toStdString();
    {
        MachinesWindow w;
        const QString text = p.previewByKeyboard(w, 1);
        EXPECT_TRUE(text.contains("350,50")) << text.toStdString();
        EXPECT_TRUE(text.contains("90,00"));
    }
    {
        FixedItemsWindow w;
        const QString text = p.previewByKeyboard(w);
        EXPECT_TRUE(text.contains("Dvořák")) << text.toStdString();
        EXPECT_TRUE(text.contains("2 500,00"));
    }
    {
        PayListParametersWindow w;
        const QString text = p.previewByKeyboard(w, 3);
        EXPECT_TRUE(text.contains("hrubé mzdy celkem")) << text.toStdString();
    }
    {
        store::Database db(p.install.firm.payrollFolder());
        create_external_inputs_if_missing(db);
        db.exec("INSERT INTO Vstup_ex (Cislo_prace, Sazba, Text) VALUES (7, 2100, 'Dojení')");
        ExternalInputsWindow w;
        const QString text = p.previewByKeyboard(w);
        EXPECT_TRUE(text.contains("Dojení")) << text.toStdString();
        EXPECT_TRUE(text.contains("2 100,00"));
        EXPECT_TRUE(text.contains("Zkušební firma s.r.o."));
    }
}

TEST(ListPrintWindows, CalendarPrintTakesTheCurrentOneWhenAsked) {
    ListPrints p;
    ASSERT_TRUE(p.main->session().open);
    WorkingCalendarWindow w;
    w.load(p.main->session(), false);
    w.addBasicCalendars(2026);
    w.show();
    ASSERT_EQ(w.grid()->rowCount(), 2);
    w.grid()->setCurrentCell(1, 0);
    const QString current = w.calendars()[1].name;
    const QString other = w.calendars()[0].name;
    auto* print = w.findChild<QPushButton*>("btTisk");
    ASSERT_NE(print, nullptr);
    const QString both = test::preview_text_of([&] {
        print->setFocus();
        QTest::keyClick(print, Qt::Key_Space);
    });
    EXPECT_TRUE(both.contains(current) && both.contains(other)) << both.toStdString();
    w.currentOnly()->setChecked(true);
    const QString one = test::preview_text_of([&] { print->click(); });
    EXPECT_TRUE(one.contains(current)) << one.toStdString();
    EXPECT_FALSE(one.contains(other));
    EXPECT_EQ(w.currentId(), w.calendars()[1].id);
}
