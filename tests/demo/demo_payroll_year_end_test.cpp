// The demonstration firm's payroll carried into 2027 after the ledger's year-end, also when the
// transfer is killed on the way.
#include "demo/demo_firm.h"
#include "ledger/core/control/ledger_control_record.h"
#include "ledger/core/year_end/year_end_transfer.h"
#include "payroll/core/control/statutory_parameters.h"
#include "payroll/core/employees/holiday_recomputation.h"
#include "payroll/core/firm/payroll_firm_opening.h"
#include "payroll/core/firm/payroll_founding.h"
#include "payroll/core/jmhz/attribute_functions.h"
#include "payroll/core/jmhz/attribute_table.h"
#include "payroll/core/jmhz/registration_obligations.h"
#include "payroll/core/jmhz/registration_submissions.h"
#include "payroll/core/jmhz/regzec_file.h"
#include "payroll/core/paylist/pay_list_setup.h"
#include "payroll/core/payroll_session.h"
#include "payroll/core/netpay/net_pay_run.h"
#include "payroll/core/year_end/payroll_year_end.h"
#include "platform/path_resolver.h"
#include "platform/store/database.h"
#include "platform/store/table_backup.h"
#include "shared/core/ini_access.h"
#include "shared/core/interrupted_changes.h"
#include "shared/core/table_upgrade/aktualizuj.h"
#include "shared/core/keyring_secrets.h"
#include "shared/core/module_state.h"
#include "support/checkout_paths.h"
#include "support/child_processes.h"
#include "support/temp_folder.h"
#include "support/xml_tree.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace morvel;

namespace {

// DEMO26 with January computed and the ledger's year-end into DEMO27 made.
struct DemoYearEnd {
    DemoYearEnd() {
        temp.write("root/Morvel.ini", "[data]\nroot=" + temp.file("root/data").toUtf8() + "\n");
        EXPECT_EQ(demo::zaloz_demo(temp.file("root")), QString());
        store::Database payroll(payroll_folder);
        payroll::NetPayRequest net;
        net.year = 2026;
        net.month = 1;
        net.settings = payroll::PayrollSettingsRecord::load(payroll::payroll_settings_path(payroll_folder));
        net.statutory = payroll::read_statutory_parameters(payroll_folder, 2026, net.settings.employer_social_rate);
        EXPECT_EQ(payroll::compute_net_pay(payroll, net).outcome, payroll::NetPayResult::Outcome::Done);

        ledger::YearEndRequest ledger;
        ledger.data_root = temp.file("root/data");
        ledger.firm = "DEMO26";
        ledger.year = 2026;
        ledger.control = ledger::LedgerControlRecord::load(ledger::ledger_control_path(temp.file("root/data/DEMO26/Ucet")));
        ledger.closing.opening_date = QDate(2027, 1, 1);
        ledger.closing.written = QDateTime(QDate(2027, 1, 5), QTime(9, 0));
        ledger::YearEndProgress progress;
        EXPECT_EQ(ledger::transfer_year(ledger, progress).refusal, QString());
    }
    payroll::PayrollYearEndRequest request() const {
        payroll::PayrollYearEndRequest r;
        r.payroll_folder = payroll_folder;
        r.next_firm_folder = temp.file("root/data/DEMO27");
        r.firm = "DEMO26";
        r.next_firm = "DEMO27";
        r.year = 2026;
        r.settings = payroll::PayrollSettingsRecord::load(payroll::payroll_settings_path(payroll_folder));
        r.amounts = payroll::proposed_next_year_amounts(
            payroll::read_statutory_parameters(payroll_folder, 2026, r.settings.employer_social_rate), 2027);
        r.amounts.minimum_wage = 23800;
        r.install_root = temp.file("root");
        r.templates_folder = temp.file("root/sablony");
        return r;
    }
    bool founded() const {
        return payroll::holds_only_founded_payroll(next_payroll, 2027, temp.file("root"), temp.file("root/sablony"));
    }
    // Every data file of a folder tree with a digest of its bytes.
    static QStringList files_of(const QString& folder) {
        QStringList files;
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (store::is_store_work_file(it.fileName())) continue;
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            files << QDir(folder).relativeFilePath(path) + " " +
                         QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex();
        }
        files.sort();
        return files;
    }
    int rows(const QString& table) {
        store::Database db(next_payroll);
        return db.tableExists(table) ? db.scalar("SELECT COUNT(*) FROM " + table).toInt() : -1;
    }

    // 2027 opened in the payroll program first, as its main window does: the opening finds no
    // settings, the user saves the proposed pay-list layout, and the opening then founds the tables.
    void found2027() {
        const ModuleState before = module_state();
        module_state().install_root = temp.file("root");
        module_state().data_root = temp.file("root/data");
        module_state().templates_folder = temp.file("root/sablony");
        payroll::PayrollSession session;
        session.firm = "DEMO27";
        EXPECT_TRUE(payroll::open_payroll_firm(session, {}).missing_settings);
        payroll::PayrollSettingsRecord record = session.settings;
        payroll::apply_proposed_layout(record);
        payroll::set_up_pay_list(session.payroll_folder, record);
        EXPECT_FALSE(payroll::open_payroll_firm(session, {}).created_tables.isEmpty());
        module_state() = before;
    }
    payroll::PayrollYearEndOutcome transfer(bool replace_founded = false) {
        SecretStore secrets(QStringLiteral("morvel-test-") + QString::number(QDateTime::currentMSecsSinceEpoch()), 2000);
        ledger::YearEndProgress progress;
        payroll::PayrollYearEndRequest r = request();
        r.replace_founded = replace_founded;
        const payroll::PayrollYearEndOutcome out = payroll::transfer_payroll_year(r, progress, secrets);
        protocol = progress.lines();
        return out;
    }
    // Each file of the next year's payroll: a table with its rows, another file with its bytes.
    QStringList nextContents() const {
        QStringList held;
        store::Database db(next_payroll);
        for (const QString& name : QDir(next_payroll).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
            if (store::is_store_work_file(name)) continue;
            if (store::is_table_file(name)) {
                held << name + " " + db.scalar("SELECT COUNT(*) FROM " + QFileInfo(name).completeBaseName()).toString();
            } else {
                QFile file(QDir(next_payroll).filePath(name));
                file.open(QIODevice::ReadOnly);
                held << name + " " + QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex();
            }
        }
        return held;
    }

    // The monthly-report values of `employees` in a payroll folder, one line each.
    static QStringList report_values(const QString& folder, const QList<int>& employees) {
        QStringList numbers;
        for (int n : employees) numbers << QString::number(n);
        QStringList lines;
        store::Database db(folder);
        store::Query q = db.query(
            "SELECT cislo, id, hodnota FROM karty WHERE cislo IN (" + numbers.join(',') + ") ORDER BY cislo, id");
        while (q.next()) lines << q.value(0).toString() + " " + q.value(1).toString() + " " + q.value(2).toString();
        return lines;
    }

    test::TempFolder temp;
    QStringList protocol;  // of the last transfer()
    QString payroll_folder = temp.file("root/data/DEMO26/Mzdy");
    QString next_payroll = temp.file("root/data/DEMO27/Mzdy");
};

} // namespace

TEST(DemoPayrollYearEnd, CarriesCardsChildrenFixedItemsAndTheWindowsAmountsInto2027) {
    DemoYearEnd d;
    store::Database old(d.payroll_folder);
    const int cards = old.scalar("SELECT COUNT(*) FROM Os_karty").toInt();
    const int fixed = old.scalar("SELECT COUNT(*) FROM Fixni").toInt();
    ASSERT_GT(fixed, 0);
    SecretStore secrets(QStringLiteral("morvel-test-") + QString::number(QDateTime::currentMSecsSinceEpoch()), 2000);
    ledger::YearEndProgress progress;
    const payroll::PayrollYearEndOutcome out = payroll::transfer_payroll_year(d.request(), progress, secrets);
    ASSERT_EQ(out.refusal, QString());
    EXPECT_EQ(d.rows("Os_karty"), cards);
    EXPECT_EQ(d.rows("Deti"), 2);
    EXPECT_EQ(d.rows("Fixni"), fixed);
    store::Database next(d.next_payroll);
    EXPECT_EQ(next.scalar("SELECT GROUP_CONCAT(Odpocitatelna_dan) FROM Deti").toString(), "1267,1860");
    EXPECT_EQ(next.scalar("SELECT COUNT(*) FROM Os_karty WHERE Cislo_min_rok = Cislo").toInt(), cards);
    const QString ini = payroll::statutory_file_path(d.next_payroll);
    EXPECT_EQ(read_ini_string(ini, "Legislativa2009", "MinimalniMzda", ""), "23800");
    EXPECT_EQ(read_ini_string(ini, "Legislativa2009", "SlevaNaDani_Mesicni_Zakladni", ""), "2570");
    EXPECT_EQ(read_ini_string(ini, "Legislativa2009", "max_vz_zdr", ""), "99999999");
    EXPECT_TRUE(payroll::holiday_recomputation_offered(d.next_payroll, 2027, 2026)) << "due in the new year, also in December";
    EXPECT_TRUE(next.tableExists("Rpd"));
    const double hours_drawn =
        old.scalar("SELECT TOTAL(Hodnota) FROM Listin01 WHERE Cislo_pracovnika = 1 AND Modul = 72").toDouble();
    const double entitlement = old.scalar("SELECT Dovolena_narok FROM Os_karty WHERE Cislo = 1").toDouble();
    EXPECT_DOUBLE_EQ(next.scalar("SELECT Dovolena_narok FROM Os_karty WHERE Cislo = 1").toDouble(), entitlement)
        << "the transfer carries the entitlement in hours";
    EXPECT_DOUBLE_EQ(next.scalar("SELECT DOVOLENA_NEVYCERPANO_HOD FROM Os_karty WHERE Cislo = 1").toDouble(),
                     entitlement - hours_drawn);

    // Opened in 2027 (the payroll's opening finds the ledger's files there), the holidays are
    // recalculated from 2026's cards and pay lists.
    for (const char* file : {"rid_ucet.idx", "uctovano.db", "vykony.db", "Adresy.db"})
        EXPECT_FALSE(find_entry(d.temp.file("root/data/DEMO27/Ucet"), file).isEmpty()) << file;
    EXPECT_TRUE(table_upgrade::upgrade_firm_tables(d.temp.file("root/data/DEMO27")).faults.isEmpty());
    EXPECT_EQ(payroll::recompute_holiday_entitlement(d.next_payroll, d.payroll_folder, 2027), cards);
    const double drawn = old.scalar("SELECT TOTAL(Hodnota) FROM Listin01 WHERE Cislo_pracovnika = 1 AND Modul = 72").toDouble();
    EXPECT_DOUBLE_EQ(next.scalar("SELECT Dovolena_narok FROM Os_karty WHERE Cislo = 1").toDouble(),
                     old.scalar("SELECT Dovolena_narok FROM Os_karty WHERE Cislo = 1").toDouble());
    EXPECT_DOUBLE_EQ(next.scalar("SELECT DOVOLENA_NEVYCERPANO_HOD FROM Os_karty WHERE Cislo = 1").toDouble(),
                     old.scalar("SELECT Dovolena_narok FROM Os_karty WHERE Cislo = 1").toDouble() - drawn);
    EXPECT_TRUE(payroll::holiday_recomputation_done(d.next_payroll, 2027));
}

TEST(DemoPayrollYearEnd, AKilledTransferLeavesThisYearAsItWasAndNoHalfMadeNextYear) {
    DemoYearEnd d;
    const QStringList this_year = DemoYearEnd::files_of(d.payroll_folder);
    ASSERT_TRUE(DemoYearEnd::files_of(d.next_payroll).isEmpty());
    int kills_before_whole = 0;
    for (int step = 1;; ++step) {
        std::function<void()> hook;
        const bool killed = test::killed_at_step(
            step, [&](std::function<void()> kill) { hook = std::move(kill); },
            [&] {
                SecretStore secrets(QStringLiteral("morvel-test-kill"), 500);
                ledger::YearEndProgress progress;
                progress.changed = [&](const QStringList&) { hook(); };
                const payroll::PayrollYearEndOutcome out = payroll::transfer_payroll_year(d.request(), progress, secrets);
                if (!out.refusal.isEmpty()) throw std::runtime_error(out.refusal.toStdString());
            });
        EXPECT_EQ(DemoYearEnd::files_of(d.payroll_folder), this_year) << "step " << step;
        if (!killed) break;
        // Killed on the way the next year holds nothing, as its opening finds it; killed after the
        // move it holds it whole.
        finish_interrupted_firm_changes(d.temp.file("root/data/DEMO27"));
        if (DemoYearEnd::files_of(d.next_payroll).isEmpty()) {
            ++kills_before_whole;
            continue;
        }
        EXPECT_EQ(d.rows("Deti"), 2) << "step " << step;
        EXPECT_GT(d.rows("Fixni"), 0);
        EXPECT_TRUE(QFile::exists(payroll::statutory_file_path(d.next_payroll)));
        break;
    }
    EXPECT_GE(kills_before_whole, 8) << "a kill at every protocol line before the move";
    EXPECT_EQ(d.rows("Os_karty"), 10);
    EXPECT_EQ(read_ini_string(payroll::statutory_file_path(d.next_payroll), "Legislativa2009", "MinimalniMzda", ""), "23800");
    EXPECT_EQ(QDir(d.temp.file("root/data/DEMO27")).entryList({".*"}, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList()) << "no folder built beside the next year's payroll";
}

TEST(DemoPayrollYearEnd, APayrollThe2027OpeningFoundedEmptyIsSaidSoAndReplacedWhenTheUserAgrees) {
    QStringList never_opened;
    {
        DemoYearEnd d;
        ASSERT_EQ(d.transfer().refusal, QString());
        never_opened = d.nextContents();
    }
    DemoYearEnd d;
    d.found2027();
    ASSERT_TRUE(d.founded());
    const QStringList founded = DemoYearEnd::files_of(d.next_payroll);
    payroll::PayrollYearEndOutcome out = d.transfer();
    EXPECT_TRUE(out.founded_empty);
    EXPECT_EQ(out.refusal, payroll::founded_payroll_text(2026, d.next_payroll));
    EXPECT_TRUE(out.refusal.startsWith("Mzdy roku 2027 ve složce ")) << out.refusal.toStdString();
    EXPECT_EQ(DemoYearEnd::files_of(d.next_payroll), founded) << "refused, it changes nothing";

    out = d.transfer(true);
    ASSERT_EQ(out.refusal, QString());
    // The founding's empty tables stay beside what the transfer wrote, as the opening makes them.
    QStringList replaced = d.nextContents();
    replaced.removeIf([&](const QString& file) { return file.endsWith(" 0") && !never_opened.contains(file); });
    EXPECT_EQ(replaced, never_opened);
    EXPECT_FALSE(d.founded());
    EXPECT_TRUE(d.transfer(true).refusal.startsWith("Převod dat byl již proveden.")) << "a transferred year is no founded one";
}

TEST(DemoPayrollYearEnd, ARowTypedIntoTheOpenedPayrollStaysBesideTheCarriedOnes) {
    QStringList never_opened;
    int insurers = 0;
    {
        DemoYearEnd d;
        ASSERT_EQ(d.transfer().refusal, QString());
        never_opened = d.nextContents();
        insurers = d.rows("Zdr_poj");
        ASSERT_GT(insurers, 0);
    }
    DemoYearEnd d;
    d.found2027();
    store::Database(d.next_payroll).exec("INSERT INTO Zdr_poj (Cislo, Nazev) VALUES (99, 'Vlastní')");
    EXPECT_FALSE(d.founded());
    const payroll::PayrollYearEndOutcome out = d.transfer();
    ASSERT_EQ(out.refusal, QString());
    EXPECT_FALSE(out.founded_empty) << "typed into, the year is carried into without the founding's question";
    EXPECT_TRUE(d.protocol.contains("ZDR_POJ.DB: zapsáno jen v novém roce, zůstává vedle převedených: pojišťovna 99."))
        << d.protocol.join('\n').toStdString();
    EXPECT_EQ(d.protocol.last(), "PŘEVOD BYL ÚSPĚŠNĚ UKONČEN.");
    EXPECT_EQ(store::Database(d.next_payroll).scalar("SELECT Nazev FROM Zdr_poj WHERE Cislo = 99").toString(), "Vlastní");
    EXPECT_EQ(d.rows("Zdr_poj"), insurers + 1);
    // But for the typed insurer, what a year never opened gets; the founding's empty tables beside.
    QStringList carried = d.nextContents();
    carried.removeIf([&](const QString& file) { return file.endsWith(" 0") && !never_opened.contains(file); });
    carried.replaceInStrings(QRegularExpression("^Zdr_poj.db .*$"), "Zdr_poj.db " + QString::number(insurers));
    EXPECT_EQ(carried, never_opened);
    EXPECT_TRUE(d.transfer().refusal.startsWith("Převod dat byl již proveden.")) << "carried into, it is refused";
}

TEST(DemoPayrollYearEnd, TheMonthlyReportValuesGoWithTheEmployeesAndTheSubmissionsStayBehind) {
    for (const bool opened_first : {false, true}) {
        SCOPED_TRACE(opened_first ? "2027 opened first" : "2027 never opened");
        DemoYearEnd d;
        // One employee's employment ends in 2026: his values stay with his year.
        store::Database(d.payroll_folder).exec("UPDATE Os_karty SET pomer_do = '2026-12-31' WHERE Cislo = 10");
        store::Database(d.payroll_folder).exec("INSERT INTO regzec (akce, platno) VALUES (1, '2026-04-01')");
        if (opened_first) d.found2027();
        const payroll::PayrollYearEndOutcome out = d.transfer(opened_first);
        ASSERT_EQ(out.refusal, QString());
        const QList<int> carried = {1, 2, 3, 4, 5, 6, 7, 8, 9};
        const QStringList before = DemoYearEnd::report_values(d.payroll_folder, carried);
        ASSERT_EQ(before.size(), 36);
        EXPECT_EQ(DemoYearEnd::report_values(d.next_payroll, carried), before);
        EXPECT_EQ(out.report_values, 36);
        EXPECT_EQ(DemoYearEnd::report_values(d.next_payroll, {10}), QStringList());
        EXPECT_LE(d.rows("regzec"), 0);

        // The end of employee 1's employment registered in 2027 names the employment by the
        // identifier the administration gave it in 2026.
        const QString templates = d.temp.mkdir(opened_first ? "sablony1" : "sablony0");
        ASSERT_TRUE(QFile::copy(test::shipped_data("sablony/atributy.db"), templates + "/atributy.db"));
        QFile::setPermissions(templates + "/atributy.db", QFile::ReadOwner | QFile::WriteOwner);
        EXPECT_TRUE(table_upgrade::upgrade_firm_tables(d.temp.file("root/data/DEMO27")).faults.isEmpty());
        store::Database next(d.next_payroll);
        store::Database shared(templates);
        payroll::AttributeEvaluator evaluator(d.next_payroll);
        payroll::RegistrationSubmissions submissions(next, evaluator, payroll::read_attributes(shared));
        const int s = submissions.add_submission("5", QDate(2027, 1, 31), QDate(2027, 1, 5));
        ASSERT_EQ(submissions.add_employees(s, {1}), 1);
        payroll::RegzecContext context;
        context.employer.email = "mzdy@farma.cz";
        context.employer.district_office = "711";
        context.employer.variable_symbol = "1234567890";
        context.firm_name = "Farma";
        context.today = QDate(2027, 1, 5);
        const QString path = payroll::regzec_file_name(d.temp.mkdir(opened_first ? "out1" : "out0"), 5, QDate(2027, 1, 31));
        const payroll::RegzecOutcome outcome = payroll::build_regzec_document(
            path, submissions, s,
            payroll::AttributeObligations::load(test::shipped_data("sablony/mz_jmhz_povinnosti_atributu.csv")), context,
            test::shipped_data("sablony/regzec.xsd"));
        ASSERT_EQ(outcome.protocol, QString()) << outcome.protocol.toStdString();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QList<test::XmlNode> employees = test::read_xml(file.readAll()).child("employees")->children;
        ASSERT_EQ(employees.size(), 1);
        EXPECT_EQ(employees.at(0).child("job")->attributes.value("oid"), "2601000001");
    }
}
