#include "window_children.h"
#include "payroll_install.h"
#include "shared/ui_helpers.h"

#include "payroll/core/payroll_session.h"
#include "payroll/core/submissions/statement_settings.h"
#include "payroll/core/tables/payroll_tables.h"
#include "platform/ini_file.h"
#include "payroll/windows/submissions/insurance_statement_2010_window.h"
#include "payroll/windows/submissions/insurance_statement_2023_window.h"
#include "payroll/windows/submissions/statement_before_2010_window.h"
#include "platform/store/database.h"
#include "shared/core/ini_access.h"
#include "shared/core/module_state.h"
#include "support/checkout_paths.h"
#include "support/preview_text.h"
#include "support/xml_tree.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::payroll;

using morvel::test::child;

namespace {

// The payroll install with its outputs folder inside the test's folder.
struct StatementInstall {
    StatementInstall() {
        write_ini_value(install.temp.file(QStringLiteral("Morvel.ini")), QStringLiteral("system"),
                        QStringLiteral("dir_vystupy"), outputs);
    }
    test::PayrollInstall install;
    QString outputs = install.temp.mkdir(QStringLiteral("Vystupy"));
};

void type_into(QWidget* window, const char* edit, const QString& text) {
    auto* e = child<QLineEdit>(window, edit);
    e->setFocus();
    e->selectAll();
    test::type_keys(e, text);
}

} // namespace

TEST(InsuranceStatementWindow, WritesJanuarysStatementFromTheMainWindowAndKeepsTheSettings) {
    StatementInstall s;
    {
        store::Database payroll(s.install.firm.payrollFolder());
        payroll.createTable(month_table_layout(QStringLiteral("Listin"), 1));
        payroll.insert(QStringLiteral("Listin01"), {{"Mesic", 1}, {"Cislo_pracovnika", 7}, {"Modul", 61},
                                                    {"Hodnota", 20000}, {"Poznamka", "1 "}});
    }
    PayrollMainWindow window(s.install.programPath());
    window.session().selected_month = 1;
    QString focused_first, refused_focus, period, caption;
    QStringList told;
    bool closed_by_esc = false;
    test::on_next_modal([&](QWidget* statement) {
        focused_first = statement->focusWidget() ? statement->focusWidget()->objectName() : QString();
        period = child<QLineEdit>(statement, "scObdobi")->text();
        caption = statement->windowTitle();
        // Enter moves on from the district's code to its name.
        type_into(statement, "scOsszKod", QStringLiteral("711"));
        QTest::keyClick(statement->focusWidget(), Qt::Key_Return);
        test::type_keys(statement->focusWidget(), QStringLiteral("OSSZ Tábor"));
        type_into(statement, "scNazev", QStringLiteral("Farma & syn"));
        type_into(statement, "scVS", QStringLiteral("12345678"));
        type_into(statement, "scObec", QStringLiteral("Tábor"));
        type_into(statement, "scPsc", QStringLiteral("39001"));
        child<QPushButton>(statement, "Button2")->click();
        refused_focus = statement->focusWidget()->objectName();
        type_into(statement, "scVS", QStringLiteral("1234567890"));
        child<QPushButton>(statement, "Button2")->click();
        told = s.install.told;
        QTest::keyClick(statement->focusWidget(), Qt::Key_Escape);
        closed_by_esc = !statement->isVisible();
    });
    window.runAction(QStringLiteral("acPrehledOVysiPojistneho"));

    EXPECT_EQ(focused_first, "scOsszKod");
    EXPECT_EQ(period, "01/2026") << "the window names the month it writes";
    EXPECT_TRUE(caption.contains(period)) << caption.toStdString();
    ASSERT_EQ(told.size(), 2) << told.join('|').toStdString();
    EXPECT_EQ(told[0], QStringLiteral("Přehled PVPOJ25 nelze vytvořit: variabilní symbol zaměstnavatele „12345678“ musí mít "
                                      "právě 10 číslic."));
    EXPECT_EQ(refused_focus, "scVS");
    const QString name = QStringLiteral("PVPOJ25-%1.xml").arg(QDate::currentDate().toString(QStringLiteral("d.M.yyyy")));
    EXPECT_TRUE(told[1].contains(name)) << told[1].toStdString();
    const test::XmlNode root = test::read_xml(s.install.temp.read(QStringLiteral("Vystupy/") + name));
    EXPECT_EQ(root.at("prehled/obdobi/rok"), "2026");
    EXPECT_EQ(root.at("prehled/pojistne/zakladZamestnavateleA"), "20000");
    EXPECT_EQ(root.at("prehled/zamestnavatel/nazev"), "Farma & syn");
    EXPECT_TRUE(closed_by_esc);
    const StatementSettings kept = read_statement_settings(s.install.firm.payrollFolder());
    EXPECT_EQ(kept.district_code, "711");
    EXPECT_EQ(kept.district_name, QStringLiteral("OSSZ Tábor"));
    EXPECT_EQ(kept.variable_symbol, "1234567890");
}

TEST(InsurerNoticeWindow, ListsWhoStartedOrEndedWithTheInsurerAndPrintsTheNotice) {
    test::PayrollInstall install;
    {
        store::Database payroll(install.firm.payrollFolder());
        const auto card = [&](int number, const char* surname, const char* title, const char* street, const char* postcode,
                              int insurer, const QVariant& from, const QVariant& to) {
            payroll.insert(QStringLiteral("Os_karty"),
                           {{"Cislo", number}, {"Prijmeni", QString::fromUtf8(surname)}, {"Jmeno", "Jan"},
                            {"Titul", QString::fromUtf8(title)}, {"Ulice", QString::fromUtf8(street)},
                            {"PSC", QString::fromUtf8(postcode)}, {"Bydliste", "Tábor"}, {"rc", QStringLiteral("8001011234")},
                            {"Cislo_zdrav_poj", insurer}, {"pomer_od", from}, {"pomer_do", to}});
        };
        card(1, "Černý", "Ing.", "Polní 3", "39001", 1, QStringLiteral("2026-03-15"), QStringLiteral("2026-03-31"));
        card(2, "Cibulka", "", "", "", 1, QStringLiteral("2026-03-02"), QVariant());
        card(3, "Adámek", "", "Lesní 1", "", 2, QStringLiteral("2026-03-01"), QVariant());
        card(4, "Bílý", "", "", "", 1, QStringLiteral("2025-03-01"), QVariant());
    }
    PayrollMainWindow window(install.programPath());
    QStringList refusals, rows;
    QString printed;
    bool emptyMonthLeft = false, boxShown = true;
    QStringList gridRefusal;
    QString dateKept;
    test::on_next_modal([&](QWidget* notice) {
        // The window opens on the empty month; Shift+Tab goes back to the insurer without a word.
        auto box = test::answer_next_box();
        QTest::keyClick(notice->focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QApplication::processEvents();
        emptyMonthLeft = notice->focusWidget() == child<QLineEdit>(notice, "Edit24");
        boxShown = box->seen;
        const auto filter = [&](const QString& insurer, const QString& month) {
            type_into(notice, "Edit24", insurer);
            type_into(notice, "Edit25", month);
            install.told.clear();
            child<QPushButton>(notice, "Button1")->click();
            refusals << install.told.value(0);
        };
        filter(QStringLiteral("51"), QStringLiteral("3"));
        filter(QStringLiteral("50"), QStringLiteral("13"));
        filter(QStringLiteral("1"), QStringLiteral("3"));
        auto* grid = child<QTableWidget>(notice, "DBGrid1");
        for (int r = 0; r < grid->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < grid->columnCount(); ++c) cells << grid->item(r, c)->text();
            rows << cells.join(QLatin1Char('|'));
        }
        // The date of change keeps its kind: an impossible date is refused when its cell is left.
        grid->setFocus();
        grid->setCurrentCell(0, 2);
        install.said.clear();
        for (const QChar c : QStringLiteral("31.2.2026")) test::type_keys(QApplication::focusWidget(), QString(c));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        test::wait_until([&] { return !install.said.isEmpty(); }, 2000);
        gridRefusal = install.said;
        dateKept = grid->item(0, 2)->text();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);  // the cell opened again
        install.told.clear();
        child<QPushButton>(notice, "BitBtn1")->click();
        refusals << install.told.value(0);
        type_into(notice, "Edit26", QStringLiteral("VZP"));
        type_into(notice, "Edit27", QStringLiteral("111"));
        type_into(notice, "Edit28", QStringLiteral("1234567890"));
        type_into(notice, "Edit29", QStringLiteral("18,3,2026"));
        refusals << child<QLineEdit>(notice, "Edit29")->text();
        printed = test::preview_text_of([&] { child<QPushButton>(notice, "BitBtn1")->click(); });
        QTest::keyClick(notice->focusWidget(), Qt::Key_Escape);
    });
    window.runAction(QStringLiteral("acPotvrzeni"));

    EXPECT_TRUE(emptyMonthLeft);
    EXPECT_FALSE(boxShown);
    EXPECT_EQ(gridRefusal, QStringList{QStringLiteral("„Datum změny“: Hodnota 31.2.2026 není platné datum")});
    EXPECT_EQ(dateKept, QStringLiteral("2.3.2026"));
    EXPECT_EQ(refusals, QStringList({QStringLiteral("Zdravotní pojišťovny mají čísla v intervalu 0 až 50."),
                                     QStringLiteral("Měsíc musí být v intervalu 1 až 12."), QString(),
                                     QStringLiteral("Nezadali jste zkrácené jméno zdravotní pojišťovny."),
                                     QStringLiteral("18.3.2026")}));
    // Names in the Czech order (C before Č), a start and an end in one month give both rows, an
    // address without street and postcode has no leading comma, another year is not listed.
    EXPECT_EQ(rows, QStringList({QStringLiteral("P|8001011234|2.3.2026|Cibulka  Jan|Tábor"),
                                 QStringLiteral("P|8001011234|15.3.2026|Černý  Jan,  Ing.|Polní 3,  39001,  Tábor"),
                                 QStringLiteral("O|8001011234|31.3.2026|Černý  Jan,  Ing.|Polní 3,  39001,  Tábor")}));
    EXPECT_TRUE(printed.contains(QStringLiteral("HROMADNÉ  OZNÁMENÍ  ZAMĚSTNAVATELE  březen 2026"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("kód 111")));
    EXPECT_TRUE(printed.contains(QStringLiteral("Dne:  18.3.2026")));
    EXPECT_TRUE(printed.contains(QStringLiteral("Cibulka  Jan")));
    EXPECT_TRUE(printed.contains(QStringLiteral("konec stránky: 1")));
}

TEST(InsuredPersonsWindow, TheHubShowsTheInsurersListsAndPrintsTheStatement) {
    StatementInstall s;
    {
        store::Database payroll(s.install.firm.payrollFolder());
        payroll.createTable(month_table_layout(QStringLiteral("Listin"), 1));
        const auto card = [&](int number, const char* surname) {
            payroll.insert(QStringLiteral("Os_karty"), {{"Cislo", number}, {"Prijmeni", QString::fromUtf8(surname)},
                                                        {"Jmeno", "Jan"}, {"Cislo_zdrav_poj", 1},
                                                        {"pomer_od", QStringLiteral("2025-01-01")}});
        };
        card(1, "Novák");
        card(2, "Malý");
        for (const auto& [module, value] : {std::pair{2, 20000.0}, {6, 20000.0}, {62, 20000.0}})
            payroll.insert(QStringLiteral("Listin01"),
                           {{"Mesic", 1}, {"Cislo_pracovnika", 1}, {"Modul", module}, {"Hodnota", value}});
        payroll.insert(QStringLiteral("Listin01"), {{"Mesic", 1}, {"Cislo_pracovnika", 2}, {"Modul", 6}, {"Hodnota", 3000}});
    }
    s.install.temp.mkdir(QStringLiteral("sablony"));
    QFile::copy(test::shipped_data(QStringLiteral("sablony/mz_zdrpojzam.mrt")),
                s.install.temp.file(QStringLiteral("sablony/mz_zdrpojzam.mrt")));
    PayrollMainWindow window(s.install.programPath());
    QString heading, count_after_toggle, count_restored, refused, no_payer, statement_111, statement_201, list;
    QStringList held{QStringLiteral("not opened")};
    bool payer_focused = false, long_payer_left = false;
    test::on_next_modal([&](QWidget* hub) {
        child<QSpinBox>(hub, "scMesicChodu")->setValue(1);
        type_into(hub, "Edit61", QStringLiteral("1"));
        test::on_next_modal([&](QWidget* insured) {
            heading = child<QLabel>(insured, "Label2")->text();
            auto* income_only = child<QListWidget>(insured, "ListBox2");
            income_only->setFocus();
            QTest::keyClick(income_only, Qt::Key_Return);
            count_after_toggle = child<QLineEdit>(insured, "Edit6")->text();
            QTest::keyClick(income_only, Qt::Key_Return);
            count_restored = child<QLineEdit>(insured, "Edit6")->text();
            s.install.told.clear();
            child<QPushButton>(insured, "Button4")->click();
            refused = s.install.told.value(0);
            // The statement's numbers may be left empty on the way; its print asks for them.
            held = test::held_when_left_empty(insured, {"Edit5", "Edit6", "Edit7", "Edit8"});
            type_into(insured, "Edit3", QStringLiteral("VZP"));
            type_into(insured, "Edit4", QStringLiteral("111"));
            s.install.told.clear();
            child<QPushButton>(insured, "Button4")->click();
            no_payer = s.install.told.value(0);
            payer_focused = child<QLineEdit>(insured, "Edit5")->hasFocus();
            // A payer's number of eleven digits is left as typed.
            type_into(insured, "Edit5", QStringLiteral("12345678901"));
            auto box = test::answer_next_box();
            QTest::keyClick(child<QLineEdit>(insured, "Edit5"), Qt::Key_Tab);
            QApplication::processEvents();
            long_payer_left = !box->seen && !child<QLineEdit>(insured, "Edit5")->hasFocus();
            if (!long_payer_left) child<QLineEdit>(insured, "Edit5")->setText(QStringLiteral("1234567"));  // free the field
            statement_111 = test::preview_text_of([&] { child<QPushButton>(insured, "Button4")->click(); });
            type_into(insured, "Edit4", QStringLiteral("201"));
            statement_201 = test::preview_text_of([&] { child<QPushButton>(insured, "Button4")->click(); });
            list = test::preview_text_of([&] { child<QPushButton>(insured, "Button3")->click(); });
            QTest::keyClick(insured->focusWidget(), Qt::Key_Escape);
        });
        child<QPushButton>(hub, "Button23")->click();
        QTest::keyClick(hub->focusWidget(), Qt::Key_Escape);
    });
    window.runAction(QStringLiteral("acZakladniMesicniChody"));

    EXPECT_TRUE(heading.startsWith(QStringLiteral("Pojišťovna 1 - "))) << heading.toStdString();
    EXPECT_TRUE(heading.endsWith(QStringLiteral(" - leden 2026"))) << heading.toStdString();
    EXPECT_EQ(count_after_toggle, "1");
    EXPECT_EQ(count_restored, "2");
    EXPECT_EQ(refused, QStringLiteral("Nezadali jste zkrácené jméno zdravotní pojišťovny."));
    EXPECT_EQ(held, QStringList{});
    EXPECT_EQ(no_payer, QStringLiteral("Nezadali jste číslo plátce pojistného."));
    EXPECT_TRUE(payer_focused);
    EXPECT_TRUE(long_payer_left);
    EXPECT_TRUE(statement_111.contains(QStringLiteral("VZP ČR"))) << statement_111.toStdString();
    EXPECT_TRUE(statement_111.contains(QStringLiteral("20000"))) << statement_111.toStdString();
    EXPECT_TRUE(statement_111.contains(QStringLiteral("2700")));
    EXPECT_TRUE(statement_201.contains(QStringLiteral("kód 201")));
    EXPECT_TRUE(list.contains(QStringLiteral("SEZNAM  POJIŠTĚNCŮ"))) << list.toStdString();
    EXPECT_TRUE(list.contains(QStringLiteral("počet  pracovníků:  2"))) << list.toStdString();
}

namespace {

// A payroll folder of an older year with January's pay list, and the outputs folder of the test.
struct OlderYearFirm {
    explicit OlderYearFirm(int year) {
        session.year = year;
        session.selected_month = 1;
        session.payroll_folder = temp.mkdir(QStringLiteral("Mzdy"));
        session.firm_label = QStringLiteral("Statek");
        store::Database payroll(session.payroll_folder);
        payroll.createTable(month_table_layout(QStringLiteral("Listin"), 1));
        for (const auto& [module, value, note] : {std::tuple{61, 10000.0, "1 "}, {7, 800.0, "1 "}, {61, 10000.0, "3 "}})
            payroll.insert(QStringLiteral("Listin01"), {{"Mesic", 1}, {"Cislo_pracovnika", 1}, {"Modul", module},
                                                        {"Hodnota", value}, {"Poznamka", note}});
        StatementSettings employer;
        employer.district_code = QStringLiteral("711");
        employer.name = QStringLiteral("Statek");
        employer.variable_symbol = QStringLiteral("1234567890");
        employer.town = QStringLiteral("Tábor");
        employer.postcode = QStringLiteral("390 01");
        write_statement_settings(session.payroll_folder, employer);
        saved = module_state();
        module_state().outputs_folder = temp.mkdir(QStringLiteral("Vystupy"));
        module_state().templates_folder = test::shipped_data(QStringLiteral("sablony"));
    }
    ~OlderYearFirm() { module_state() = saved; }
    test::PayrollInstall install;  // the messages
    test::TempFolder temp;
    PayrollSession session;
    ModuleState saved;
};

} // namespace

TEST(OlderStatementWindows, The2014StatementIsWrittenFromItsFields) {
    OlderYearFirm f(2014);
    InsuranceStatement2010Window window;
    QString employer_premium, told, printed, refused;
    QStringList held{QStringLiteral("not opened")}, files_after_refusal;
    bool premium_focused = false;
    test::on_next_modal([&](QWidget* statement) {
        employer_premium = child<QLineEdit>(statement, "scPojZamteleCastka")->text();
        // Its numbers may be left empty on the way; the file asks for those it carries.
        held = test::held_when_left_empty(statement, {"scPocetZamestnancuCelkem", "scPojBezCastka"});
        child<QLineEdit>(statement, "scPojBezCastka")->clear();
        child<QPushButton>(statement, "Button2")->click();
        refused = f.install.told.value(0);
        premium_focused = child<QLineEdit>(statement, "scPojBezCastka")->hasFocus();
        files_after_refusal = QDir(module_state().outputs_folder).entryList(QDir::Files);
        f.install.told.clear();
        type_into(statement, "scPojBezCastka", QStringLiteral("1000"));
        child<QPushButton>(statement, "Button2")->click();
        told = f.install.told.value(0);
        printed = test::preview_text_of([&] { child<QPushButton>(statement, "btTisk")->click(); });
        QTest::keyClick(statement->focusWidget(), Qt::Key_Escape);
    });
    window.open(f.session);

    EXPECT_EQ(employer_premium, "5000");  // 25 % of both bases, kind 3 included
    EXPECT_EQ(held, QStringList{});
    EXPECT_EQ(refused, QStringLiteral("Přehled PVPOJ2013 nelze vytvořit: vyplňte pojistné bez důchodového spoření."));
    EXPECT_TRUE(premium_focused);
    EXPECT_EQ(files_after_refusal, QStringList{});
    const QStringList files = QDir(module_state().outputs_folder).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files[0].startsWith(QStringLiteral("PVPOJ_2"))) << files[0].toStdString();
    EXPECT_TRUE(told.contains(files[0])) << told.toStdString();
    const test::XmlNode root = test::read_xml(f.temp.read(QStringLiteral("Vystupy/") + files[0]));
    EXPECT_EQ(root.at("prehled/pojistne/uhrnPojistnehoPbezDS"), "1000");
    EXPECT_EQ(root.at("prehled/pojistne/pojistneCelkem"), "6000");
    EXPECT_TRUE(printed.contains(QStringLiteral("Pojistné bez důchodového spoření|1000|"))) << printed.toStdString();
}

TEST(OlderStatementWindows, The2023StatementsFiguresAreLeftEmptyOnTheWayAndAskedForByTheFile) {
    OlderYearFirm f(2023);
    InsuranceStatement2023Window window;
    QStringList held{QStringLiteral("not opened")}, files;
    QString refused;
    bool premium_focused = false;
    test::on_next_modal([&](QWidget* statement) {
        held = test::held_when_left_empty(statement, {"scUhrnVymZakl", "scPojZamce", "scPojZamtele", "scKarantenaPocet"});
        child<QLineEdit>(statement, "scPojZamce")->clear();
        f.install.told.clear();
        child<QPushButton>(statement, "Button2")->click();
        refused = f.install.told.value(0);
        premium_focused = child<QLineEdit>(statement, "scPojZamce")->hasFocus();
        files = QDir(module_state().outputs_folder).entryList(QDir::Files);
        QTest::keyClick(statement->focusWidget(), Qt::Key_Escape);
    });
    window.open(f.session);
    EXPECT_EQ(held, QStringList{});
    EXPECT_EQ(refused, QStringLiteral("Přehled PVPOJ2023 nelze vytvořit: vyplňte pojistné za zaměstnance."));
    EXPECT_TRUE(premium_focused);
    EXPECT_EQ(files, QStringList{});
}

TEST(OlderStatementWindows, TheStatementBefore2010KeepsItsTotalsAndTheUsersAllowance) {
    OlderYearFirm f(2009);
    StatementBefore2010Window window;
    QString total, to_pay_after_typing, refused, printed, not_printed;
    QStringList held{QStringLiteral("not opened")};
    bool open_after_refusal = false, closed = false, premium_focused = false;
    test::on_next_modal([&](QWidget* statement) {
        total = child<QLineEdit>(statement, "scPojistneCelkem")->text();
        // A figure left empty is not printed beside totals it no longer adds up to.
        const QString premium = child<QLineEdit>(statement, "scPojistneNemocCastka")->text();
        held = test::held_when_left_empty(statement, {"scPojistneNemocCastka"});
        child<QLineEdit>(statement, "scPojistneNemocCastka")->clear();
        f.install.told.clear();
        child<QPushButton>(statement, "btTisk")->click();
        not_printed = f.install.told.value(0);
        premium_focused = child<QLineEdit>(statement, "scPojistneNemocCastka")->hasFocus();
        type_into(statement, "scPojistneNemocCastka", premium);
        type_into(statement, "scDavkyVyrovCastka", QStringLiteral("100"));
        to_pay_after_typing = child<QLineEdit>(statement, "scPojistneKUhrade")->text();
        printed = test::preview_text_of([&] { child<QPushButton>(statement, "btTisk")->click(); });
        child<QLineEdit>(statement, "scDavkyVyrovPripadu")->setText(QStringLiteral("x"));
        f.install.told.clear();
        child<QPushButton>(statement, "btZpet")->click();
        refused = f.install.told.value(0);
        open_after_refusal = statement->isVisible();
        type_into(statement, "scDavkyVyrovPripadu", QStringLiteral("1"));
        child<QPushButton>(statement, "btZpet")->click();
        closed = !statement->isVisible();
    });
    window.open(f.session);

    EXPECT_EQ(total, "5450");  // 3 300 + 2 150
    EXPECT_EQ(to_pay_after_typing, "5350");
    EXPECT_TRUE(printed.contains(QStringLiteral("POJISTNÉ K ÚHRADĚ|5350|"))) << printed.toStdString();
    EXPECT_EQ(held, QStringList{});
    EXPECT_EQ(not_printed, QStringLiteral("„Úhrn pojistného“: Není zadaná hodnota."));
    EXPECT_TRUE(premium_focused);
    EXPECT_EQ(refused, QStringLiteral("„Vyrovnávací příspěvek v těhotenství a mateřství (program nepočítá): počet případů“: "
                                      "Vyrovnávací příspěvek musí být zadán celými čísly."));
    EXPECT_TRUE(open_after_refusal);
    EXPECT_TRUE(closed);
    const QString ini = f.session.payroll_folder + QStringLiteral("/Nastaveni.ini");
    EXPECT_EQ(read_ini_integer(ini, QStringLiteral("Data_Form117"), QStringLiteral("DavkyVyrovCastka01"), 0), 100);
    EXPECT_EQ(read_ini_integer(ini, QStringLiteral("Data_Form117"), QStringLiteral("DavkyVyrovPripadu01"), 0), 1);
}
