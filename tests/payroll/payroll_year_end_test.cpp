// The payroll year-end transfer: who is carried, what the new cards, children and fixed items
// take, the files and settings of the new year, and the refusals.
#include "payroll/core/control/bank_record.h"
#include "payroll/core/control/statutory_parameters.h"
#include "payroll/core/firm/payroll_founding.h"
#include "payroll/core/queries/pay_list_sums.h"
#include "payroll/core/tables/payroll_tables.h"
#include "payroll/core/year_end/payroll_year_end.h"
#include "payroll/windows/employees/employee_list_window.h"
#include "payroll/windows/year_end_transfer_window.h"
#include "platform/ini_file.h"
#include "platform/store/database.h"
#include "shared/core/ini_access.h"
#include "shared/core/keyring_secrets.h"
#include "support/../payroll/payroll_install.h"
#include "support/change_kills.h"
#include "support/firm_fixture.h"
#include "support/folder_state.h"
#include "support/next_year_runs.h"
#include "support/outside_folder.h"
#include "support/stopped_run.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <QDateTime>
#include <QDir>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

using namespace morvel;
using namespace morvel::payroll;

namespace {

// FIRMA26 with a March pay list, and FIRMA27 as the ledger's year-end leaves it.
struct YearEnd {
    YearEnd() {
        found_payroll_folder(now.payrollFolder(), 2026, temp.path());
        store::Database db(now.payrollFolder());
        db.createTable(month_table_layout("Listin", 3));
        settings = PayrollSettingsRecord::load(payroll_settings_path(now.payrollFolder()));
    }
    void card(const QString& values) {
        store::Database(now.payrollFolder()).exec("INSERT INTO Os_karty " + values);
    }
    void drawn(int employee, int module, double value) {
        store::Database(now.payrollFolder())
            .exec("INSERT INTO Listin03 (Mesic, Cislo_pracovnika, Modul, Sloupec, Hodnota) VALUES (3, ?, ?, 0, ?)",
                  {employee, module, value});
    }
    PayrollYearEndRequest request() const {
        PayrollYearEndRequest r;
        r.payroll_folder = now.payrollFolder();
        r.next_firm_folder = next.firmFolder();
        r.firm = "FIRMA26";
        r.next_firm = "FIRMA27";
        r.year = 2026;
        r.settings = settings;
        return r;
    }
    PayrollYearEndOutcome transfer(const PayrollYearEndRequest& r) {
        progress = {};
        return transfer_payroll_year(r, progress, secrets);
    }
    PayrollYearEndOutcome transfer() { return transfer(request()); }
    QVariant newCard(int number, const QString& field) {
        return store::Database(next.payrollFolder()).scalar("SELECT " + field + " FROM Os_karty WHERE Cislo = ?", {number});
    }
    QList<int> newNumbers() {
        QList<int> numbers;
        store::Database db(next.payrollFolder());
        store::Query q = db.query("SELECT Cislo FROM Os_karty ORDER BY Cislo");
        while (q.next()) numbers << q.value(0).toInt();
        return numbers;
    }

    test::TempFolder temp;
    test::FirmFixture now = test::make_ledger_firm(temp, "FIRMA26");
    test::FirmFixture next = test::FirmFixture(temp, "FIRMA27");
    PayrollSettingsRecord settings;
    ledger::YearEndProgress progress;
    SecretStore secrets{QStringLiteral("morvel-test-") + QString::number(QDateTime::currentMSecsSinceEpoch()), 2000};
};

} // namespace

TEST(PayrollYearEnd, CarriesEmployeesWhoseEmploymentGoesOnAndThoseAlwaysTaken) {
    YearEnd y;
    y.card("(Cislo, Prijmeni, pomer_do) VALUES (1, 'Trvá', NULL), (2, 'Skončil', '2026-06-30'), (3, 'Pokračuje', '2027-05-01'),"
           " (150, 'Vynechaný', NULL), (160, 'Skončil vždy', '2026-03-31'), (170, 'Vynechaný vždy', NULL)");
    PayrollYearEndRequest r = y.request();
    r.left_out = EmployeeRange::parse("100", "199");
    r.always_taken = EmployeeRange::parse("160", "170");
    ASSERT_EQ(y.transfer(r).refusal, QString());
    EXPECT_EQ(y.newNumbers(), (QList<int>{1, 3, 160, 170}));
    EXPECT_EQ(y.newCard(3, "Cislo_min_rok").toInt(), 3);
    EXPECT_EQ(y.newCard(3, "pomer_do").toString(), "2027-05-01");

    EXPECT_TRUE(employment_goes_on(DateValue(), 2026));
    EXPECT_FALSE(employment_goes_on(DateValue::fromYmd(2026, 12, 31), 2026));
    EXPECT_TRUE(employment_goes_on(DateValue::fromYmd(2025, 5, 1), 2024)) << "1.5.2025 in 2024 goes on";
    EXPECT_FALSE(EmployeeRange::parse("", "").set());
    EXPECT_FALSE(EmployeeRange::parse("1", "999999").set());
    EXPECT_TRUE(EmployeeRange::parse("", "5").set());
}

TEST(PayrollYearEnd, NewCardsTakeHolidayAveragesAndTheCreditsOfTheNewYear) {
    YearEnd y;
    // 20 h of entitlement, 3 days left over, 2 days drawn (module 71) at 40 hours a week.
    y.card("(Cislo, Prijmeni, tpd, Dovolena_narok, Dovolena_nevycerpano, PdovD4akt, PdovH4akt, PdovD4min, Prum_nemoc_12,"
           " Odp_poplatnik, Odp_manzelka, Odp_ostatni, Invalidita, Odp_invalidita, Os_oh_1, Sazba_OT, Staly_plat)"
           " VALUES (1, 'Novák', 40, 20, 3, 1850.5, 231.31, 999, 1200, 2570, 2070, 335, 4, 1765, 0, 0.0005, 30000)");
    y.card("(Cislo, Prijmeni, tpd, Odp_poplatnik, Invalidita, Odp_invalidita, Os_oh_1) VALUES (2, 'Malá', 20, 2320, 7, 100, 50)");
    y.card("(Cislo, Prijmeni, Odp_poplatnik, Invalidita, Odp_invalidita) VALUES (3, 'Bez slevy', 0, 2, 0)");
    y.drawn(1, 71, 2);
    PayrollYearEndRequest r = y.request();
    r.amounts.taxpayer_credit = 2700;
    r.amounts.full_invalidity_credit = 500;
    r.amounts.ztpp_credit = 1400;
    ASSERT_EQ(y.transfer(r).cards, 3);

    EXPECT_DOUBLE_EQ(y.newCard(1, "Dovolena_nevycerpano").toDouble(), 1) << "days left less days drawn";
    EXPECT_DOUBLE_EQ(y.newCard(1, "Dovolena_narok").toDouble(), 20) << "the entitlement in hours carries as it is";
    EXPECT_DOUBLE_EQ(y.newCard(1, "DOVOLENA_NEVYCERPANO_HOD").toDouble(), 20);
    EXPECT_DOUBLE_EQ(y.newCard(1, "PdovD4min").toDouble(), 1850.5) << "the fourth quarter's average moves";
    EXPECT_DOUBLE_EQ(y.newCard(1, "PdovH4min").toDouble(), 231.31);
    EXPECT_TRUE(y.newCard(1, "PdovD4akt").isNull());
    EXPECT_DOUBLE_EQ(y.newCard(1, "Prum_nemoc_0").toDouble(), 1200);
    EXPECT_EQ(y.newCard(1, "Odp_poplatnik").toInt(), 2700) << "this year's statutory credit is replaced";
    EXPECT_EQ(y.newCard(2, "Odp_poplatnik").toInt(), 2320) << "an amount of its own is kept";
    EXPECT_EQ(y.newCard(3, "Odp_poplatnik").toInt(), 0);
    EXPECT_EQ(y.newCard(1, "Odp_manzelka").toInt(), 0);
    EXPECT_EQ(y.newCard(1, "Odp_ostatni").toInt(), 0) << "no student credit from 2024";
    EXPECT_EQ(y.newCard(1, "Odp_invalidita").toInt(), 1900) << "full invalidity and ZTP/P";
    EXPECT_EQ(y.newCard(2, "Odp_invalidita").toInt(), 100) << "an unknown kind keeps its amount";
    EXPECT_EQ(y.newCard(3, "Odp_invalidita").toInt(), 0);
    EXPECT_TRUE(y.newCard(1, "Os_oh_1").isNull()) << "0 is not carried";
    EXPECT_EQ(y.newCard(2, "Os_oh_1").toInt(), 50);
    EXPECT_TRUE(y.newCard(1, "Sazba_OT").isNull());
    EXPECT_EQ(y.newCard(1, "Staly_plat").toInt(), 30000);
}

TEST(PayrollYearEnd, TheHolidayEntitlementInHoursCarriesAndWhatIsLeftGoesIntoTheHoursField) {
    struct Case {
        double weekly, entitlement, drawn_hours;
    };
    // Five weeks of holiday a year at each weekly time; two days drawn in hours (module 72).
    const Case cases[] = {{40, 200, 16}, {37.5, 187.5, 15}, {30, 150, 12}, {20, 100, 8}};
    YearEnd y;
    int number = 0;
    for (const Case& c : cases) {
        ++number;
        y.card(QStringLiteral("(Cislo, Prijmeni, tpd, Dovolena_narok, Dovolena_nevycerpano) VALUES (%1, 'P%1', %2, %3, 0)")
                   .arg(number)
                   .arg(c.weekly)
                   .arg(c.entitlement));
        y.drawn(number, 72, c.drawn_hours);
    }
    ASSERT_EQ(y.transfer().cards, 4);
    number = 0;
    for (const Case& c : cases) {
        ++number;
        SCOPED_TRACE(c.weekly);
        EXPECT_DOUBLE_EQ(y.newCard(number, "Dovolena_narok").toDouble(), c.entitlement);
        EXPECT_DOUBLE_EQ(y.newCard(number, "DOVOLENA_NEVYCERPANO_HOD").toDouble(), c.entitlement - c.drawn_hours);
        EXPECT_DOUBLE_EQ(y.newCard(number, "Dovolena_nevycerpano").toDouble(), 0) << "no hours in the days field";
    }
}

TEST(PayrollYearEnd, ChildrenFixedItemsSettingsAndFilesGoIntoTheNewYear) {
    YearEnd y;
    y.card("(Cislo, Prijmeni) VALUES (1, 'Novák'), (2, 'Malá')");
    y.card("(Cislo, Prijmeni, pomer_do) VALUES (3, 'Odešel', '2026-02-28')");
    store::Database db(y.now.payrollFolder());
    // The second child's amount is doubled by hand (a disabled child).
    db.exec("INSERT INTO Deti (Cislo_pracovnika, Jmeno, Poradi, rc, Odpocitatelna_dan) VALUES"
            " (1, 'Eva', 1, '155501/0006', 1267), (1, 'Tom', 2, '180212/0001', 3720), (2, 'Bez slevy', 1, '', 0),"
            " (3, 'Odešlého', 1, '', 1267)");
    db.exec("INSERT INTO Fixni (Cislo_pracovnika, Sloupec, Kcs, Ucet, Kod_banky, Konstantni) VALUES"
            " (1, 12, 500, '123/0800', 800, 0), (3, 12, 100, '', 0, 0)");
    y.settings.month_posted_marks[0] = "5.2.2026";
    y.settings.month_posted_marks[11] = "8.1.2027";
    BankRecord bank = BankRecord::load_or_defaults(bank_record_path(y.now.payrollFolder()));
    bank.set_text("csob_pevna_cast_klice", "TAJ123");
    save_bank_record(y.now.payrollFolder(), bank, BankKeyParts(y.secrets, "FIRMA26"));
    PayrollYearEndRequest r = y.request();
    r.amounts.minimum_wage = 23500;
    r.amounts.social_maximum_base = 2500000;
    const PayrollYearEndOutcome out = y.transfer(r);
    ASSERT_EQ(out.refusal, QString());
    EXPECT_EQ(out.children, 2);
    EXPECT_EQ(out.fixed_items, 1);

    store::Database next(y.next.payrollFolder());
    store::Query kids = next.query("SELECT Jmeno, Odpocitatelna_dan FROM Deti ORDER BY Pocitadlo");
    QStringList children;
    while (kids.next()) children << kids.value(0).toString() + " " + kids.value(1).toString();
    EXPECT_EQ(children, (QStringList{"Eva 1267", "Tom 3720"}));
    EXPECT_EQ(next.scalar("SELECT Kod_banky FROM Fixni").toInt(), 800);
    EXPECT_TRUE(next.scalar("SELECT Konstantni FROM Fixni").isNull());

    const PayrollSettingsRecord carried = PayrollSettingsRecord::load(payroll_settings_path(y.next.payrollFolder()));
    for (const QString& mark : carried.month_posted_marks) EXPECT_TRUE(mark.trimmed().isEmpty());
    EXPECT_EQ(carried.module_columns, y.settings.module_columns);

    const QString ini = statutory_file_path(y.next.payrollFolder());
    EXPECT_EQ(read_ini_string(ini, "Legislativa2009", "MinimalniMzda", ""), "23500");
    EXPECT_EQ(read_ini_string(ini, "Legislativa2009", "max_vz_soc", ""), "2500000");
    EXPECT_EQ(read_ini_string(ini, "Legislativa2009", "SlevaNaDani_Mesicni_Zakladni", ""), "2570");
    // 2027's average wage and reduction limits are not known: this year's never pass for them.
    EXPECT_EQ(read_ini_string(ini, "Legislativa2009", "limit_vydelku_srazkova", ""), "0");
    const StatutoryParameters next_values = read_statutory_parameters(y.next.payrollFolder(), 2027, 24.8);
    EXPECT_EQ(next_values.minimum_wage, 23500);
    EXPECT_EQ(missing_statutory_values_of(next_values),
              (QStringList{"Průměrná mzda", "1. redukční hranice", "2. redukční hranice", "3. redukční hranice"}));
    EXPECT_TRUE(next.tableExists("Zdr_poj"));
    EXPECT_TRUE(next.tableExists("Ridici"));

    // The key part stays out of the file and follows it under the next year's firm.
    if (!y.secrets.keyring_missing()) {
        QFile file(bank_record_path(y.next.payrollFolder()));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_FALSE(file.readAll().contains("TAJ123"));
    }
    BankRecord next_bank = BankRecord::load_or_defaults(bank_record_path(y.next.payrollFolder()));
    BankKeyParts(y.secrets, "FIRMA27").fill(next_bank);
    EXPECT_EQ(next_bank.text("csob_pevna_cast_klice"), "TAJ123");

    EXPECT_EQ(y.progress.lines(),
              (QStringList{"Kmenový seznam byl vytvořen.", "Údaje o čerpané dovolené byly načteny.",
                           "Osobní karty byly v novém roce zapsány.", "Děti byly v novém roce zapsány.",
                           "Fixní položky byly v novém roce zapsány.", "Ostatní soubory byly převedené.", "",
                           "PŘEVOD BYL ÚSPĚŠNĚ UKONČEN."}));
    EXPECT_EQ(QDir(y.next.firmFolder()).entryList({".*"}, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList())
        << "no folder built beside the next year's payroll";
}

TEST(PayrollYearEnd, RefusalsWriteNothing) {
    YearEnd y;
    y.card("(Cislo, Prijmeni) VALUES (1, 'Novák')");
    store::Database(y.now.payrollFolder()).dropTable("Listin03");
    EXPECT_EQ(y.transfer().refusal, "V datové složce nejsou žádné výplatní listiny. Spočítejte mzdy alespoň jednoho měsíce "
                                    "(Zpracování – Hrubé mzdy a náhrady, Výpočet výplat) a převod spusťte znovu.");
    store::Database(y.now.payrollFolder()).createTable(month_table_layout("Listin", 3));

    QFile::remove(y.next.ledgerFolder() + "/Setup.db");
    EXPECT_EQ(y.transfer().refusal, "Účetnictví dosud nebylo převedeno.");
    EXPECT_TRUE(QDir(y.next.payrollFolder()).isEmpty());

    y.next = test::FirmFixture(y.temp, "FIRMA27");
    ASSERT_EQ(y.transfer().refusal, QString());
    const QMap<QString, QString> transferred = test::folder_contents(y.next.payrollFolder());
    const QString again = y.transfer().refusal;
    EXPECT_EQ(again, "Převod dat byl již proveden. Mzdy roku 2027 ve složce " + QDir::toNativeSeparators(y.next.payrollFolder()) +
                         " již obsahují data roku 2026.\nCo se v roce 2026 změnilo po převodu, zapište v roce 2027 na kartách "
                         "pracovníků.");
    EXPECT_EQ(test::folder_contents(y.next.payrollFolder()), transferred);
}

TEST(PayrollYearEnd, WhatTheNextYearHoldsAlreadyStays) {
    YearEnd y;
    y.card("(Cislo, Prijmeni) VALUES (1, 'Novák')");
    store::Database next(y.next.payrollFolder());
    next.createTable(payroll_table("Zdr_poj").layout());
    next.exec("INSERT INTO Zdr_poj (Cislo, Nazev) VALUES (99, 'Vlastní')");
    y.temp.write("data/FIRMA27/Mzdy/poznamky.txt", "moje");
    ASSERT_EQ(y.transfer().refusal, QString());
    EXPECT_EQ(store::Database(y.next.payrollFolder()).scalar("SELECT Nazev FROM Zdr_poj").toString(), "Vlastní");
    EXPECT_TRUE(QFile::exists(y.next.payrollFolder() + "/poznamky.txt"));
    EXPECT_EQ(y.newNumbers(), QList<int>{1});
}

// The next year's payroll folder is the transfer's own: a link planted under its name goes as a
// link, and the linked folder keeps its files. A link under a name beside it is never used.
TEST(PayrollYearEnd, ALinkAtOrBesideTheNextYearsFolderLeavesItsTargetUntouched) {
    for (const char* planted : {".Mzdy-prevod", "Mzdy"}) {
        YearEnd y;
        y.card("(Cislo, Prijmeni) VALUES (1, 'Novák')");
        const test::OutsideFolder outside(y.temp);
        const QString at = y.next.firmFolder() + "/" + planted;
        QDir(at).removeRecursively();
        ASSERT_TRUE(outside.plantAt(at)) << planted;
        ASSERT_EQ(y.transfer().refusal, QString()) << planted;
        EXPECT_FALSE(QFileInfo(y.next.payrollFolder()).isSymLink()) << planted;
        EXPECT_EQ(y.newNumbers(), QList<int>{1}) << planted;
        EXPECT_TRUE(outside.untouched()) << planted;
    }
}

TEST(PayrollYearEnd, TheWindowOffersTheNewYearsStatutoryAmounts) {
    StatutoryParameters held;
    held.minimum_wage = 22400;
    held.full_invalidity_credit = 444;
    held.student_credit = 335;
    const NextYearAmounts known = proposed_next_year_amounts(held, 2025);
    EXPECT_EQ(known.minimum_wage, 20800);
    EXPECT_EQ(known.social_maximum_base, 2234736);
    EXPECT_EQ(known.student_credit, 0);
    const NextYearAmounts older = proposed_next_year_amounts(held, 2023);
    EXPECT_EQ(older.student_credit, 335);
    const NextYearAmounts unknown = proposed_next_year_amounts(held, 2040);
    EXPECT_EQ(unknown.minimum_wage, 0) << "this year's minimum wage is no figure of a year the suite does not know";
    EXPECT_EQ(unknown.social_maximum_base, 0);
    EXPECT_EQ(unknown.full_invalidity_credit, 444);
    EXPECT_EQ(unknown.health_maximum_base, 99999999);

    // Typed equal to this year's for an unknown year, the transfer asks first.
    held.social_maximum_base = 2350416;
    NextYearAmounts typed = unknown;
    typed.minimum_wage = 22400;
    EXPECT_EQ(last_year_amounts_question(held, typed, 2027),
              "Minimální mzda 22 400 Kč je hodnota roku 2026.\nZapsat ji jako hodnotu roku 2027?");
    typed.social_maximum_base = 2350416;
    EXPECT_EQ(last_year_amounts_question(held, typed, 2027),
              "Minimální mzda 22 400 Kč a max. VZ roční pro soc. poj. 2 350 416 Kč jsou hodnoty roku 2026.\n"
              "Zapsat je jako hodnoty roku 2027?");
    typed.minimum_wage = 23800;
    typed.social_maximum_base = 0;
    EXPECT_EQ(last_year_amounts_question(held, typed, 2027), "") << "a new figure, or one left to type";
    EXPECT_EQ(last_year_amounts_question(held, proposed_next_year_amounts(held, 2026), 2026), "") << "a year the suite knows";
}

TEST(PayrollYearEnd, TheWindowCarriesTheYearFromTheKeyboard) {
    test::PayrollInstall install;
    // The next year as the ledger's year-end leaves it.
    test::FirmFixture next = test::make_ledger_firm(install.temp, "FIRMA27");
    ledger::LedgerControlRecord{}.save(next.ledgerFolder() + "/rid_ucet.idx");
    PayrollMainWindow main(install.programPath());
    ASSERT_TRUE(main.session().open);
    store::Database db(main.session().payroll_folder);
    db.createTable(month_table_layout("Listin", 1));
    db.exec("INSERT INTO Os_karty (Cislo, Prijmeni, Odp_poplatnik) VALUES (1, 'Novák', 2570), (2, 'Malá', 2570)");

    QTimer::singleShot(0, &main, [&] {
        auto* w = qobject_cast<YearEndTransferWindow*>(QApplication::activeModalWidget());
        ASSERT_TRUE(w);
        EXPECT_EQ(w->findChild<QLineEdit*>("scSlozka")->text(), QDir::toNativeSeparators(next.firmFolder()));
        // 2027 is not known: this year's figures show as this year's, and the fields wait.
        EXPECT_EQ(w->findChild<QLineEdit*>("scMinimalniMzda")->text(), "");
        EXPECT_EQ(w->findChild<QLineEdit*>("scMaxVzSoc")->text(), "");
        EXPECT_TRUE(w->findChild<QLabel*>("lbHodnotyMinulehoRoku")->text().startsWith(
            "Hodnoty roku 2026: minimální mzda 22 400 Kč, max. VZ roční pro soc. poj. 2 350 416 Kč."));
        auto* minimum = w->findChild<QLineEdit*>("scMinimalniMzda");
        minimum->setFocus();
        QTest::keyClicks(minimum, "22400");
        auto* taxpayer = w->findChild<QLineEdit*>("scSlevaPoplatnik");
        taxpayer->setFocus();
        taxpayer->selectAll();
        QTest::keyClicks(taxpayer, "2600");
        auto* from = w->findChild<QLineEdit*>("Edit2");
        from->setFocus();
        QTest::keyClicks(from, "2");
        QTest::keyClicks(w->findChild<QLineEdit*>("Edit3"), "2");
        auto* go = w->findChild<QPushButton*>("btPreved");
        go->setFocus();
        QTest::keyClick(go, Qt::Key_Return);
        auto* protocol = w->findChild<QListWidget*>("ListBox1");
        EXPECT_EQ(protocol->item(protocol->count() - 1)->text(), "PŘEVOD BYL ÚSPĚŠNĚ UKONČEN.");
        QTest::keyClick(w, Qt::Key_Escape);
    });
    main.runAction("acRocniPrevod");
    EXPECT_EQ(install.asked, (QStringList{payroll_year_end_question(2026),
                                          "Minimální mzda 22 400 Kč je hodnota roku 2026.\nZapsat ji jako hodnotu roku 2027?"}));
    EXPECT_EQ(install.said, QStringList{payroll_year_end_reminder()});
    store::Database carried(next.payrollFolder());
    EXPECT_EQ(carried.scalar("SELECT GROUP_CONCAT(Cislo || ':' || Odp_poplatnik) FROM Os_karty").toString(), "1:2600");
    EXPECT_EQ(read_ini_string(statutory_file_path(next.payrollFolder()), "Legislativa2009", "MinimalniMzda", ""), "22400")
        << "confirmed";
    EXPECT_EQ(read_ini_string(statutory_file_path(next.payrollFolder()), "Legislativa2009", "max_vz_soc", ""), "0")
        << "left to type in 2027";

    // The new year opens, and its list offers the holiday recalculation in December already.
    {
        install.temp.write("Morvel.ini", "[data]\nroot=" + install.firm.dataRoot().toUtf8() + "\n[Firma]\nmz=FIRMA27\n");
        PayrollMainWindow next_year(install.programPath());
        ASSERT_TRUE(next_year.session().open) << (install.errors + install.told).join('\n').toStdString();
        EXPECT_EQ(next_year.session().year, 2027);
        EXPECT_EQ(next_year.session().first_open_month, 1);
        EmployeeListWindow list;
        list.setCalendarYear(2026);
        list.load(next_year.session());
        EXPECT_EQ(list.rows().size(), 1);
        EXPECT_FALSE(list.holidayButton()->isHidden());
        install.temp.write("Morvel.ini", "[data]\nroot=" + install.firm.dataRoot().toUtf8() + "\n[Firma]\nmz=FIRMA26\n");
    }

    // The second time it is refused and nothing changes.
    install.said.clear();
    QTimer::singleShot(0, &main, [&] {
        auto* w = QApplication::activeModalWidget();
        ASSERT_TRUE(w);
        w->findChild<QPushButton*>("btPreved")->click();
        QTest::keyClick(w, Qt::Key_Escape);
    });
    main.runAction("acRocniPrevod");
    ASSERT_EQ(install.said.size(), 1);
    EXPECT_TRUE(install.said[0].startsWith("Převod dat byl již proveden.")) << install.said[0].toStdString();
}

TEST(PayrollYearEnd, TheWindowOffersTheTransferIntoAPayrollTheNextYearFoundedEmpty) {
    test::PayrollInstall install;
    test::FirmFixture next = test::make_ledger_firm(install.temp, "FIRMA27");
    ledger::LedgerControlRecord{}.save(next.ledgerFolder() + "/rid_ucet.idx");
    found_payroll_folder(next.payrollFolder(), 2027, install.temp.path());
    ASSERT_TRUE(holds_only_founded_payroll(next.payrollFolder(), 2027, install.temp.path(), install.temp.path() + "/sablony"));
    PayrollMainWindow main(install.programPath());
    ASSERT_TRUE(main.session().open);
    store::Database db(main.session().payroll_folder);
    db.createTable(month_table_layout("Listin", 1));
    db.exec("INSERT INTO Os_karty (Cislo, Prijmeni) VALUES (1, 'Novák')");

    QTimer::singleShot(0, &main, [&] {
        auto* w = QApplication::activeModalWidget();
        ASSERT_TRUE(w);
        QTest::keyClick(w->findChild<QPushButton*>("btPreved"), Qt::Key_Return);
        QTest::keyClick(w, Qt::Key_Escape);
    });
    main.runAction("acRocniPrevod");
    EXPECT_EQ(install.asked, (QStringList{payroll_year_end_question(2026), founded_payroll_question(2026)}));
    EXPECT_EQ(install.said, QStringList{payroll_year_end_reminder()});
    EXPECT_EQ(store::Database(next.payrollFolder()).scalar("SELECT GROUP_CONCAT(Prijmeni) FROM Os_karty").toString(), "Novák");
}

namespace {

// FIRMA26 with two employees, and FIRMA27's payroll never opened, founded empty by its opening,
// or founded and given a new hire's card typed there first.
std::unique_ptr<YearEnd> into_next_year(test::NextYear next) {
    auto y = std::make_unique<YearEnd>();
    y->card("(Cislo, Prijmeni) VALUES (1, 'Novák'), (2, 'Malá')");
    if (next != test::NextYear::NeverOpened) found_payroll_folder(y->next.payrollFolder(), 2027, y->temp.path());
    if (next == test::NextYear::OpenedAndTyped)
        store::Database(y->next.payrollFolder()).exec("INSERT INTO Os_karty (Cislo, Prijmeni) VALUES (900, 'Nová')");
    return y;
}

PayrollYearEndRequest replacing(const YearEnd& y) {
    PayrollYearEndRequest r = y.request();
    r.replace_founded = true;
    r.install_root = y.temp.path();
    r.templates_folder = y.next.templatesFolder();
    return r;
}

} // namespace

TEST(PayrollYearEnd, CardsTypedWhileTheTransferStandsBeforeItsRenameAreKeptOrToldUnsaved) {
    const auto y = into_next_year(test::NextYear::Opened);
    const PayrollYearEndRequest r = replacing(*y);
    ASSERT_TRUE(holds_only_founded_payroll(y->next.payrollFolder(), 2027, r.install_root, r.templates_folder));
    test::RunStoppedAtStep transfer("journal Mzdy", [&] {
        if (!y->transfer(r).refusal.isEmpty()) throw std::runtime_error("refused");
    });
    ASSERT_TRUE(transfer.stopped()) << "the transfer has no step between its check and its rename";

    // Another program types cards into the 2027 payroll, telling each one saved ('p') or not ('r').
    int told[2];
    ASSERT_EQ(pipe(told), 0);
    const QList<int> cards = {501, 502, 503};
    const pid_t typist = fork();
    if (typist == 0) {
        const char begun = 'b';
        if (write(told[1], &begun, 1) != 1) _exit(3);
        store::Database next(y->next.payrollFolder());
        for (const int card : cards) {
            char answer = 'p';
            try {
                next.exec("INSERT INTO Os_karty (Cislo, Prijmeni) VALUES (?, 'Zapsaný')", {card});
            } catch (const std::exception&) {
                answer = 'r';
            }
            if (write(told[1], &answer, 1) != 1) _exit(3);
        }
        _exit(0);
    }
    close(told[1]);
    char begun = 0;
    ASSERT_EQ(read(told[0], &begun, 1), 1);
    // A transfer that held nothing would let every card through now, under its feet.
    if (!test::folder_held_alone(y->next.payrollFolder())) waitpid(typist, nullptr, 0);
    ASSERT_TRUE(transfer.resume());
    waitpid(typist, nullptr, 0);
    QByteArray answers(cards.size(), '?');
    ASSERT_EQ(read(told[0], answers.data(), answers.size()), answers.size());
    close(told[0]);

    QList<int> expected = {1, 2};
    for (int i = 0; i < cards.size(); ++i)
        if (answers[i] == 'p') expected << cards[i];
    EXPECT_EQ(y->newNumbers(), expected) << answers.toStdString();
}

TEST(PayrollYearEnd, KilledAtEveryStepTheNextYearsPayrollIsAllOldOrAllNewAndARerunMakesItNew) {
    using test::NextYear;
    for (const NextYear next : {NextYear::NeverOpened, NextYear::Opened, NextYear::OpenedAndTyped}) {
        SCOPED_TRACE(next == NextYear::NeverOpened ? "into a year never opened"
                     : next == NextYear::Opened    ? "into a founded payroll"
                                                   : "into a payroll with a card typed first");
        const auto made = [&] {
            const auto y = into_next_year(next);
            EXPECT_EQ(y->transfer(replacing(*y)).refusal, QString());
            return test::folder_contents(y->next.payrollFolder());
        }();
        ASSERT_TRUE(made.contains("os_karty.db") && made.contains("rid_mzdy.idx"));

        std::unique_ptr<YearEnd> y;
        QMap<QString, QString> before, ledger;
        QStringList firm_entries;
        const auto entries = [](const QString& folder, QDir::Filters kind) {
            return QDir(folder).entryList(kind | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        };
        test::kill_at_every_write_step(
            [&](int step) {
                y = into_next_year(next);
                before = test::folder_contents(y->next.payrollFolder());
                ledger = test::folder_contents(y->next.ledgerFolder());
                firm_entries = entries(y->next.firmFolder(), QDir::AllEntries);
                return test::killed_at_write_step(step, [&] { y->transfer(replacing(*y)); });
            },
            [&](const std::string& where) {
                // Nothing is built or written beside the payroll's change, whenever the kill came.
                EXPECT_EQ(entries(y->next.firmFolder(), QDir::AllEntries), firm_entries) << where;
                EXPECT_EQ(test::folder_contents(y->next.ledgerFolder()), ledger) << where;
                const QStringList folders = entries(y->next.payrollFolder(), QDir::Dirs);
                EXPECT_TRUE(folders.isEmpty() || folders == QStringList{".morvel-store-change"}) << where << ": " << folders.join(' ').toStdString();
                // A rerun after a whole transfer is refused, after none it transfers.
                return test::next_year_whole_after_kill(
                    y->next.firmFolder(), y->next.payrollFolder(), before, made,
                    [&] { return test::folder_contents(y->next.payrollFolder()); }, [&] { y->transfer(replacing(*y)); },
                    where);
            },
            "journal Mzdy");
    }
}

namespace {

// The rows of a table file of `contents` without their counters, but those of `employee`.
QStringList rows_but_employees(const QMap<QString, QString>& contents, const QString& table, int employee) {
    QStringList rows = test::rows_without_counter(contents.value(table));
    rows.removeIf([&](const QString& row) {
        return row.startsWith(QStringLiteral("Cislo=%1;").arg(employee)) ||
               row.startsWith(QStringLiteral("Cislo_pracovnika=%1;").arg(employee));
    });
    return rows;
}

} // namespace

// A new hire typed into the next year before its year end: the year is carried into as one never
// opened, and what was typed stays beside. A card typed under a number this year holds too stays
// as typed, its number named, and this year's employee of that number stays behind with his
// children and fixed items.
TEST(PayrollYearEnd, CardsTypedIntoTheNextYearFirstStayBesideTheCarriedOnes) {
    const auto prepared = [] {
        auto y = std::make_unique<YearEnd>();
        y->card("(Cislo, Prijmeni, Dovolena_narok) VALUES (1, 'Novák', 160), (2, 'Malá', 200)");
        store::Database db(y->now.payrollFolder());
        db.exec("INSERT INTO Deti (Cislo_pracovnika, Jmeno, Poradi, rc, Odpocitatelna_dan) VALUES"
                " (1, 'Eva', 1, '155501/0006', 1267), (2, 'Jan', 1, '170101/0001', 1267)");
        db.exec("INSERT INTO Fixni (Cislo_pracovnika, Sloupec, Kcs) VALUES (1, 12, 500), (2, 12, 300)");
        return y;
    };
    QMap<QString, QString> never;
    {
        const auto y = prepared();
        ASSERT_EQ(y->transfer().refusal, QString());
        ASSERT_EQ(y->progress.lines().last(), "PŘEVOD BYL ÚSPĚŠNĚ UKONČEN.");
        never = test::folder_contents(y->next.payrollFolder());
    }
    struct Case {
        int number;
        const char* differing;
        int cards;
        const char* named;
        const char* last;
    };
    const Case cases[] = {
        {900, "deti.db, os_karty.db", 2,
         "OS_KARTY.DB: zapsáno jen v novém roce, zůstává vedle převedených: číslo pracovníka 900.", "PŘEVOD BYL ÚSPĚŠNĚ UKONČEN."},
        {1, "deti.db, fixni.db, os_karty.db", 1,
         "OS_KARTY.DB: v novém roce zapsáno jinak, zůstává beze změny a nepřevádí se: číslo pracovníka 1.",
         "POZOR: PŘEVOD NEBYL ÚPLNÝ. Nepřevedeno, protože nový rok již obsahuje data, ponechána beze změny: OS_KARTY.DB "
         "(číslo pracovníka 1)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const auto y = prepared();
        found_payroll_folder(y->next.payrollFolder(), 2027, y->temp.path());
        {
            store::Database next(y->next.payrollFolder());
            next.exec("INSERT INTO Os_karty (Cislo, Prijmeni, pomer_od) VALUES (?, 'Nová', '2027-01-04')", {c.number});
            next.exec("INSERT INTO Deti (Cislo_pracovnika, Jmeno, Poradi, rc, Odpocitatelna_dan) VALUES"
                      " (?, 'Ema', 1, '260301/0002', 1267)",
                      {c.number});
        }
        const QMap<QString, QString> typed = test::folder_contents(y->next.payrollFolder());
        // Typed first, the year is no founded one: it is carried into without the founding's question.
        PayrollYearEndRequest r = y->request();
        r.install_root = y->temp.path();
        r.templates_folder = y->next.templatesFolder();
        const PayrollYearEndOutcome out = y->transfer(r);
        ASSERT_EQ(out.refusal, QString());
        EXPECT_FALSE(out.founded_empty);
        EXPECT_EQ(out.cards, c.cards);
        const QStringList& lines = y->progress.lines();
        EXPECT_TRUE(lines.contains(c.named)) << lines.join('\n').toStdString();
        EXPECT_EQ(lines.last().toStdString(), c.last) << lines.join('\n').toStdString();

        const QMap<QString, QString> carried = test::folder_contents(y->next.payrollFolder());
        EXPECT_EQ(test::differing_files(carried, never), c.differing);
        for (const QString table : {"os_karty.db", "deti.db", "fixni.db"}) {
            QStringList expected = rows_but_employees(never, table, c.number);
            for (const QString& row : test::rows_without_counter(typed.value(table)))
                // The typed card gets the columns the new cards fill, empty.
                expected << (table == "os_karty.db" ? row + ";DOVOLENA_NEVYCERPANO_HOD=;Min_vz_neuplatni=" : row);
            expected.sort();
            EXPECT_EQ(test::rows_without_counter(carried.value(table)).join('\n').toStdString(), expected.join('\n').toStdString())
                << table.toStdString();
        }

        // A second run finds the year carried into and changes nothing.
        EXPECT_EQ(y->transfer(r).refusal, payroll_already_transferred_text(2026, y->next.payrollFolder()));
        EXPECT_EQ(test::folder_contents(y->next.payrollFolder()), carried);
    }
}
