#include "service/main_window/main_window.h"
#include "service/main_window/service_program.h"
#include "shared/widgets/help_window.h"
#include "shared/ui_helpers.h"
#include "support/service_fixture.h"
#include "support/test_scope.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::service;
using morvel::test::answer_next_box;
using morvel::test::ServiceFixture;

namespace {

const QString not_available = QStringLiteral("Tato funkce zatím není k dispozici.");
const QString no_firm = QStringLiteral("V tomto modulu nemáte vybranou firmu.");

// Selects a tab of a module without a firm and returns the message that it shows.
QString select_tab_without_firm(MainWindow& window, int index) {
    auto box = answer_next_box();
    window.pages()->setCurrentIndex(index);
    return box->seen ? box->text : QString();
}

// Clicks a button of the window and returns the text of the message it shows.
QString click(MainWindow& window, const QString& button) {
    auto* control = window.findChild<QPushButton*>(button);
    if (!control) return QStringLiteral("<no button %1>").arg(button);
    auto box = answer_next_box();
    control->click();
    return box->seen ? box->text : QString();
}

} // namespace

TEST(ServiceMainWindow, RefusesToStartWithoutTheMenuArgument) {
    for (const QStringList& arguments : {QStringList{"Raruzezu"}, QStringList{"Raruzezu", "MENU"}}) {
        bool made = false;
        auto box = answer_next_box();
        const int code = run_program_in(*qApp, arguments, service_program_info(), [&made] {
            made = true;
            return make_service_main_window();
        });
        EXPECT_EQ(code, 1);
        EXPECT_FALSE(made);
        ASSERT_TRUE(box->seen);
        EXPECT_EQ(box->title, QStringLiteral("Upozornění"));
        EXPECT_EQ(box->text.split(u'\n').size(), 3);
        EXPECT_TRUE(box->text.startsWith(
            QStringLiteral("Aplikace může být spuštěna pouze z hlavní nabídky Morvel.")));
    }
}

TEST(ServiceMainWindow, OpensWithSixTabsAndShowsTheFirmOfEachModule) {
    ServiceFixture f;
    MainWindow window;
    window.show();
    EXPECT_EQ(window.objectName(), QStringLiteral("TForm1"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Morvel 340"));
    QStringList captions;
    for (int i = 0; i < window.pages()->count(); ++i)
        captions << window.pages()->tabText(i);
    EXPECT_EQ(captions, QStringList({"Společné", "Účetnictví", "Majetek", "Zásoby", "Mzdy", "Česká pošta"}));
    EXPECT_EQ(window.pages()->currentIndex(), 0);
    EXPECT_TRUE(window.firm_label()->text().isEmpty());

    window.pages()->setCurrentIndex(1);
    EXPECT_EQ(window.firm_label()->text(), QStringLiteral("Zkušební firma s.r.o.  |  2023  |  AGRO23"));
    window.pages()->setCurrentIndex(0);
    EXPECT_TRUE(window.firm_label()->text().isEmpty());
    EXPECT_EQ(select_tab_without_firm(window, 2), no_firm);
}

TEST(ServiceMainWindow, ToolsOfLaterWorkAreNotAvailableYet) {
    ServiceFixture f({QStringLiteral("uc"), QStringLiteral("ma")});
    MainWindow window;
    window.show();
    // The export into Morvel9 is built: its window opens.
    QString opened;
    morvel::test::on_modal_named(QStringLiteral("TExportDat"), [&opened](QWidget* modal) {
        opened = modal->windowTitle();
        modal->close();
    });
    window.findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
    EXPECT_EQ(opened, QStringLiteral("ExportDat"));

    window.pages()->setCurrentIndex(2);
    EXPECT_TRUE(
        click(window, QStringLiteral("SpeedButton13")).startsWith(QStringLiteral("Dohrání nelze spustit")));

    EXPECT_EQ(select_tab_without_firm(window, 4), no_firm);
    EXPECT_EQ(click(window, QStringLiteral("Button2")), no_firm);
}

TEST(ServiceMainWindow, F1OpensTheHelpPageOfTheProgram) {
    ServiceFixture f;
    QString page;
    // Once the program runs: F1 on its main window, note the help page, close both.
    auto poll = std::make_shared<std::function<void(int)>>();
    *poll = [&page, poll](int left) {
        QWidget* main = QApplication::activeWindow();
        if (main && main->objectName() == QStringLiteral("TForm1")) {
            QTimer::singleShot(0, morvel::test::test_scope(), [&page] {
                HelpWindow* help = help_window_instance();
                page = help && help->isVisible() ? help->soubor_napovedy : QStringLiteral("<no help window>");
                if (help) help->reject();
            });
            QTest::keyClick(main, Qt::Key_F1);
            main->close();
            QCoreApplication::quit();
            return;
        }
        if (left > 0) QTimer::singleShot(10, morvel::test::test_scope(), [poll, left] { (*poll)(left - 1); });
    };
    QTimer::singleShot(0, morvel::test::test_scope(), [poll] { (*poll)(300); });
    run_program_in(*qApp, {QStringLiteral("Raruzezu"), QStringLiteral("menu")}, service_program_info(),
                   make_service_main_window);
    EXPECT_TRUE(page.endsWith(QStringLiteral("/_napoveda/ob.html"))) << page.toStdString();
}

TEST(ServiceMainWindow, PostalTabKeepsItsBatchNumberAndRatesInMorvelIni) {
    ServiceFixture f({QStringLiteral("uc"), QStringLiteral("fa")});
    write_ini_integer(f.ini, QStringLiteral("Ceska_posta"), QStringLiteral("CisloSouboru"), 12);
    write_ini_string(f.ini, QStringLiteral("Ceska_posta"), QStringLiteral("Do5000"), QStringLiteral("x"));
    {
        MainWindow window;
        window.show();
        window.pages()->setCurrentIndex(5);
        auto* number = window.findChild<QLineEdit*>(QStringLiteral("scPostaCisloSouboru"));
        ASSERT_TRUE(number);
        EXPECT_EQ(number->text(), QStringLiteral("12"));
        number->setText(QStringLiteral("0"));
        EXPECT_EQ(click(window, QStringLiteral("Button22")), QStringLiteral("Nezadali jste číslo souboru !!!"));
        number->clear();
        EXPECT_FALSE(window.findChild<QPushButton*>(QStringLiteral("Button22"))->isEnabled());
        number->setText(QStringLiteral("7"));
        window.close();
    }
    EXPECT_EQ(read_ini_integer(f.ini, QStringLiteral("Ceska_posta"), QStringLiteral("CisloSouboru"), 0), 7);
    // A value that is no number was read as its default and is written back as it.
    EXPECT_EQ(read_ini_integer(f.ini, QStringLiteral("Ceska_posta"), QStringLiteral("Do5000"), 0), 43);
}
