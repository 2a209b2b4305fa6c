#include "support/firm_list_keys.h"
#include "payroll_install.h"
#include "shared/ui_helpers.h"

#include "payroll/windows/jmhz/jmhz_hub_window.h"
#include "payroll/windows/month_closings_window.h"
#include "payroll/windows/netpay/net_pay_window.h"
#include "payroll/windows/wage_settings_window.h"
#include "payroll/core/gross/gross_wage_table.h"
#include "payroll/core/netpay/net_pay_run.h"
#include "payroll/core/paylist/pay_list_setup.h"
#include "shared/core/action_error.h"
#include "platform/ini_file.h"
#include "shared/core/module_state.h"
#include "support/checkout_paths.h"
#include "support/test_scope.h"
#include "support/typed_statutory_values.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::payroll;

namespace {

} // namespace

TEST(PayrollMainWindow, OpensTheFirmOfMorvelIniAndProposesTheFirstOpenMonth) {
    test::PayrollInstall install;
    PayrollSettingsRecord record = PayrollSettingsRecord::load(install.firm.payrollFolder() + "/rid_mzdy.idx");
    record.month_posted_marks[0] = "31.1.2026";
    record.month_posted_marks[2] = "30.3.2026";
    record.save(install.firm.payrollFolder() + "/rid_mzdy.idx");
    PayrollMainWindow window(install.programPath());
    EXPECT_EQ(window.firmLabelText(), "Zkušební firma s.r.o.  |  2026  |  FIRMA26");
    EXPECT_TRUE(window.session().open);
    EXPECT_EQ(window.findChild<QSpinBox*>("scMesicMezd")->value(), 4);
    EXPECT_EQ(window.session().previous_month, 3);
    EXPECT_EQ(window.windowTitle(), "Morvel 340");
    EXPECT_TRUE(install.errors.isEmpty()) << install.errors.join('\n').toStdString();
}

TEST(PayrollMainWindow, WithoutAFirmGuardedActionsRefuseAndTheOthersRun) {
    test::PayrollInstall install;
    install.temp.write("Morvel.ini", "[data]\nroot=" + install.firm.dataRoot().toUtf8() + "\n");
    PayrollMainWindow window(install.programPath());
    EXPECT_EQ(window.firmLabelText(), "Vyber firmu --->");
    window.runAction("acNastaveniParametru");
    window.runAction("acUzaverky");
    window.runAction("acEvidenceDochazky");
    window.runAction("acJmhz");
    // The attendance record is open to every firm but needs one chosen; so does the monthly report.
    EXPECT_EQ(install.told, QStringList({"Nejdříve vyberte firmu.", "Nejdříve vyberte firmu.", "Nejdříve vyberte firmu.",
                                         "Nejdříve vyberte firmu."}));
}

TEST(PayrollMainWindow, WageSettingsAreEditedAndSavedThroughTheWindow) {
    test::PayrollInstall install;
    PayrollMainWindow window(install.programPath());
    ASSERT_TRUE(window.session().open);
    test::on_next_modal([](QWidget* modal) {
        auto* settings = qobject_cast<WageSettingsWindow*>(modal);
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(settings->findChild<QTabWidget*>()->currentIndex(), 0);
        // What a 0 means stands beside the values whose 0 means something.
        for (const auto& [name, meaning] : {std::pair{"lbNula_scMaxVzZdr", "0 = bez maxima"},
                                            std::pair{"lbNula_scBonusMaximalni_Mesicni", "0 = bez maxima"},
                                            std::pair{"lbNula_scLimitVydelkuSrazkova", "0 = desetina průměrné mzdy (od 2025)"},
                                            std::pair{"lbNula_scSlevaNaDani_Mesicni_Student", "0 = bez slevy"}}) {
            auto* label = settings->findChild<QLabel*>(name);
            ASSERT_NE(label, nullptr) << name;
            EXPECT_EQ(label->text(), QString::fromUtf8(meaning));
        }
        EXPECT_EQ(settings->findChild<QLabel*>("lbNula_scMinimalniMzda"), nullptr) << "0 is refused there";
        auto* minimum = settings->findChild<QLineEdit*>("scMinimalniMzda");
        EXPECT_EQ(minimum->text(), "22400");
        minimum->selectAll();
        QTest::keyClicks(minimum, "23500");
        auto* employee = settings->findChild<QLineEdit*>("scSocZamestnanec");
        employee->clear();
        settings->findChild<QPushButton*>("btUlozit")->click();  // refused: the rate is empty
        EXPECT_TRUE(settings->isVisible());
        EXPECT_EQ(settings->focusWidget(), employee);
        QTest::keyClicks(employee, "7,1");
        settings->findChild<QPushButton*>("btUlozit")->click();
        if (settings->isVisible()) settings->reject();  // a refusal must not hang the test
    });
    window.runAction("acNastaveniParametru");
    EXPECT_EQ(install.told, QStringList{"Nezadali jste procento pro sociální pojištění u pracovníka."});
    EXPECT_EQ(window.session().statutory.minimum_wage, 23500);
    EXPECT_EQ(IniDocument::load(install.firm.payrollFolder() + "/Nastaveni.ini").value("Legislativa2009", "MinimalniMzda", ""),
              "23500");
}

// 2027's figures are not built in: the net pay names what is missing and where, the wage settings
// show 2026's as 2026's and take 2027's, and January is then computed by them.
TEST(PayrollMainWindow, AYearWithoutBuiltInValuesIsComputedOnceTheyAreTypedInTheWageSettings) {
    test::PayrollInstall install("FIRMA27");
    PayrollMainWindow window(install.programPath());
    ASSERT_TRUE(window.session().open);
    ASSERT_EQ(window.session().year, 2027);
    store::Database db(window.session().payroll_folder);
    db.insert("Os_karty", {{"Cislo", 1}, {"Prijmeni", "Novák"}, {"Jmeno", "Jan"}, {"Jake_socialni", 1},
                           {"Jake_zdravotni", 1}, {"Jaka_dan", 1}, {"Podepsal_prohlaseni", true},
                           {"Odp_poplatnik", 2570}, {"tpd", 40}, {"Zamestnanec", true}, {"Cislo_zdrav_poj", 111},
                           {"pomer_od", "2020-01-01"}});
    ensure_gross_wage_table(db, 1);
    GrossWageRow row;
    row.month = 1;
    row.employee = 1;
    row.module = 1;
    row.column = 1;
    row.column_name = "Mzda";
    row.amount = 160000;
    stamp_employee(db, row);
    append_gross_wage_row(db, row);
    const auto compute = [&] {
        NetPayRequest r;
        r.year = 2027;
        r.month = 1;
        r.settings = window.session().settings;
        r.statutory = window.session().statutory;
        return compute_net_pay(db, r);
    };
    try {
        compute();
        ADD_FAILURE() << "computed without 2027's values";
    } catch (const ActionError& e) {
        EXPECT_EQ(e.message(), "Chybí zákonné hodnoty pro rok 2027: Minimální mzda, Max. VZ roční pro soc. poj., "
                               "Průměrná mzda, 1. redukční hranice, 2. redukční hranice, 3. redukční hranice.\n"
                               "Zadejte je v okně Nastavení mezd na stránce Legislativa.");
    }
    EXPECT_FALSE(db.tableExists(pay_list_name(1)));

    test::on_next_modal([](QWidget* modal) {
        auto* settings = qobject_cast<WageSettingsWindow*>(modal);
        ASSERT_NE(settings, nullptr);
        auto* note = settings->findChild<QLabel*>("lbHodnotyRoku");
        EXPECT_TRUE(note->isVisibleTo(settings));
        EXPECT_TRUE(note->text().contains("Hodnoty roku 2026 (nepřebírají se): minimální mzda 22 400 Kč, "
                                          "max. VZ roční pro soc. poj. 2 350 416 Kč, průměrná mzda 48 967 Kč, "
                                          "redukční hranice 285,78 / 428,58 / 856,98 Kč."))
            << note->text().toStdString();
        for (const auto& [name, text] : test::typed_statutory_values)
            EXPECT_EQ(settings->findChild<QLineEdit*>(name)->text(), "") << name << ": no value of 2026 passes for 2027's";
        test::type_statutory_values(settings);
    });
    window.runAction("acNastaveniParametru");
    EXPECT_EQ(install.told, QStringList());
    const StatutoryParameters typed = read_statutory_parameters(window.session().payroll_folder, 2027, 24.8);
    EXPECT_EQ(typed.average_wage, 50000);
    EXPECT_DOUBLE_EQ(typed.hourly_reduction_limits[2], 900.4);
    EXPECT_EQ(typed.withholding_earnings_limit, 5000) << "a tenth of the average wage, rounded down to 500";

    // 160 000 Kč: 15 % up to three average wages (150 000) and 23 % above, less the credit.
    ASSERT_EQ(compute().outcome, NetPayResult::Outcome::Done);
    const auto value = [&](int module) {
        return db.scalar(QStringLiteral("SELECT TOTAL(Hodnota) FROM %1 WHERE Cislo_pracovnika = 1 AND Modul = ?")
                             .arg(pay_list_name(1)),
                         {module})
            .toDouble();
    };
    EXPECT_EQ(value(7), 11360);
    EXPECT_EQ(value(8), 7200);
    EXPECT_EQ(value(9), 22500 + 2300 - 2570);
    EXPECT_EQ(value(14), 160000 - 11360 - 7200 - 22230);
}

TEST(PayrollMainWindow, ClosingsWindowShowsThePostingDatesOfTheFile) {
    test::PayrollInstall install;
    PayrollMainWindow window(install.programPath());
    // Another copy of the program posted February meanwhile.
    PayrollSettingsRecord record = PayrollSettingsRecord::load(install.firm.payrollFolder() + "/rid_mzdy.idx");
    record.month_posted_marks[1] = "5.3.2026";
    record.save(install.firm.payrollFolder() + "/rid_mzdy.idx");
    QString february, march, year;
    test::on_next_modal([&](QWidget* modal) {
        february = modal->findChild<QLabel*>("lbMesic2")->text();
        march = modal->findChild<QLabel*>("lbMesic3")->text();
        year = modal->findChild<QLabel*>("lbRok")->text();
        modal->findChild<QPushButton*>("btZpet")->click();
    });
    window.runAction("acUzaverky");
    EXPECT_EQ(february, "5.3.2026");
    EXPECT_EQ(march, "");
    EXPECT_EQ(year, "2026");
}

TEST(PayrollMainWindow, AFirmSwitchCarriesNothingOfTheFirmBefore) {
    test::PayrollInstall install;
    install.temp.write("data/FIRMA26/Mzdy/Nastaveni.ini", "[Legislativa2009]\nMinimalniMzda=20000\n");
    // A second firm of 2024 whose file lacks the key.
    test::FirmFixture other = test::make_ledger_firm(install.temp, QStringLiteral("JINA24"));
    ledger::LedgerControlRecord{}.save(other.ledgerFolder() + "/rid_ucet.idx");
    payroll::found_payroll_folder(other.payrollFolder(), 2024, install.temp.path());
    QFile::remove(other.payrollFolder() + "/Nastaveni.ini");
    PayrollMainWindow window(install.programPath());
    EXPECT_EQ(window.session().statutory.minimum_wage, 20000);
    // A window made for the firm before, kept for its next use, names the firm switched to.
    NetPayWindow kept(&window);
    kept.setWindowFlag(Qt::Window, true);
    ASSERT_TRUE(kept.windowTitle().endsWith("2026  |  FIRMA26")) << kept.windowTitle().toStdString();

    QTest::mouseClick(window.findChild<QPushButton*>("btZmenit"), Qt::LeftButton);
    auto* list = window.findChild<QComboBox*>("cbFirmy");
    const int index = list->findData("JINA24");
    ASSERT_GE(index, 0);
    QMetaObject::invokeMethod(list, "activated", Q_ARG(int, index));
    EXPECT_EQ(window.session().firm, "JINA24");
    EXPECT_EQ(window.session().statutory.minimum_wage, 18900);
    EXPECT_EQ(window.session().year, 2024);
    EXPECT_TRUE(kept.windowTitle().startsWith("Výpočet výplat - ")) << kept.windowTitle().toStdString();
    EXPECT_TRUE(kept.windowTitle().endsWith("2024  |  JINA24")) << kept.windowTitle().toStdString();
    EXPECT_TRUE(IniDocument::load(install.temp.file("Morvel.ini")).value("Firma", "mz", "") == "JINA24");
}

TEST(PayrollMainWindow, EscInTheFirmListLeavesTheListNotTheProgram) {
    test::PayrollInstall install;
    PayrollMainWindow window(install.programPath());
    test::expect_esc_leaves_firm_list(window);
}

// The key the help gives the monthly report's hub opens it from the main window. A key bound twice
// opens nothing, as Qt runs neither binding; so does a key bound to nothing.
TEST(PayrollMainWindow, TheKeyTheHelpNamesOpensTheMonthlyReportHub) {
    QFile help(test::shipped_data("napoveda/mz_jmhz.html"));
    ASSERT_TRUE(help.open(QIODevice::ReadOnly));
    const QRegularExpressionMatch named =
        QRegularExpression(QStringLiteral("„Jednotné měsíční hlášení“ \\((Alt\\+\\w)\\)")).match(QString::fromUtf8(help.readAll()));
    ASSERT_TRUE(named.hasMatch());
    const QKeyCombination key = QKeySequence(named.captured(1))[0];
    test::PayrollInstall install;
    PayrollMainWindow window(install.programPath());
    ASSERT_TRUE(window.session().open);
    test::show_active(&window);
    // The hub runs modal: whatever comes up is noted and closed, so that nothing waits for a user.
    QStringList opened;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&opened] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        opened << modal->objectName() + " " + modal->windowTitle();
        if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
        else modal->close();
    });
    closer.start(10);
    QTest::keyClick(&window, key.key(), key.keyboardModifiers());
    EXPECT_TRUE(test::wait_until([&] { return !opened.isEmpty(); })) << named.captured(1).toStdString() << " opened nothing";
    closer.stop();
    ASSERT_EQ(opened.size(), 1) << opened.join('\n').toStdString();
    EXPECT_TRUE(opened[0].startsWith("TJmhz Jednotné měsíční hlášení (JMHZ) - Rozcestník")) << opened[0].toStdString();
    EXPECT_TRUE(install.told.isEmpty()) << install.told.join('\n').toStdString();
}

// A task window opens where it was closed, the first time centred over the main window.
TEST(PayrollMainWindow, ATaskWindowOpensWhereItWasClosedLast) {
    test::PayrollInstall install;
    PayrollMainWindow window(install.programPath());
    test::show_active(&window);
    QList<QPoint> opened;
    const auto open_hub = [&](QPoint drag) {
        test::on_next_modal([&opened, drag](QWidget* hub) {
            opened << hub->pos();
            // Dragged by the user: the window system moves it, not the program.
            if (!drag.isNull()) {
                const QPoint to = hub->pos() + drag;
                hub->windowHandle()->setFramePosition(to);
                EXPECT_TRUE(test::wait_until([&] { return hub->pos() == to; }, 2000));
            }
            QTest::keyClick(hub, Qt::Key_Escape);
        });
        window.runAction("acJmhz");
    };
    open_hub({});
    open_hub({});
    open_hub({40, -30});
    open_hub({});
    ASSERT_EQ(opened.size(), 4);
    const QRect hub = window.windows().get<JmhzHubWindow>().frameGeometry();
    const QPoint centred = window.frameGeometry().center() - QPoint(hub.width() / 2, hub.height() / 2);
    EXPECT_LE((opened[0] - centred).manhattanLength(), 2);
    EXPECT_EQ(opened[1], opened[0]);
    EXPECT_EQ(opened[2], opened[0]);
    EXPECT_EQ(opened[3], opened[0] + QPoint(40, -30));
}
