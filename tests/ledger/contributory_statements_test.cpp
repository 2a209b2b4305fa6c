#include "ledger/core/statements/business_statements.h"
#include "ledger/core/statements/contributory_statement_report.h"
#include "ledger/core/statements/contributory_statements.h"
#include "ledger/core/statements/contributory_templates.h"
#include "ledger/windows/statements/contributory_balance_window.h"
#include "ledger/windows/statements/contributory_income_window.h"
#include "ledger/windows/list_grid.h"
#include "platform/report/dataset.h"
#include "platform/store/database.h"
#include "platform/store/store_error.h"
#include "recap_journal_fixture.h"
#include "shared/core/module_state.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/message_window.h"
#include "support/preview_text.h"
#include "support/checkout_paths.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::ledger;

namespace {

struct ContributoryFixture : test::LedgerJournalFixture {
    QString templates = temp.mkdir("Vorn");
    ContributoryFixture() { write_contributory_templates(templates); }

    ContributoryRequest request(int month, int previous_month = 12) {
        ContributoryRequest r;
        r.year = 2026;
        r.month = month;
        r.previous_month = previous_month;
        r.previous_ledger_folder = previous_ledger_folder(firm.dataRoot(), firm.firm());
        r.templates_folder = templates;
        return r;
    }

    // A journal row with its cost centre (null for none).
    void add_centre(int month, int year, int su, QVariant debit, QVariant credit, QVariant centre) {
        add({month, year, 1, su, 0, debit, credit, {{"St", centre}}});
    }

    // The previous year's firm folder with a journal of 2025.
    test::FirmFixture previous_year(std::initializer_list<test::JournalRow> rows) {
        test::FirmFixture last = test::make_ledger_firm(temp, "FIRMA25");
        {
            store::Database db(last.ledgerFolder());
            for (const test::JournalRow& r : rows) {
                QVariantHash v = r.more;
                v.insert("Mesic_zuctovani", r.month);
                v.insert("Rok_zuctovani", r.year);
                v.insert("Davka", 1);
                v.insert("Su", r.su);
                v.insert("Au", 0);
                v.insert("Kcs_MD", r.debit);
                v.insert("Kcs_Dal", r.credit);
                db.insert(journal_table_name, v);
            }
        }
        return last;
    }
};

template <typename Row, typename Match> const Row& row_of(const QList<Row>& rows, Match match, const char* what) {
    for (const Row& r : rows)
        if (match(r)) return r;
    throw std::runtime_error(what);
}

const ContributoryBalanceRow& balance(const QList<ContributoryBalanceRow>& rows, const char* side, const char* group,
                                      int number = 0, int item = 0) {
    return row_of(rows, [&](const ContributoryBalanceRow& r) {
        return r.side == side && r.group == group && r.number == number && r.item == item;
    }, "no balance row");
}

const ContributoryIncomeRow& income(const QList<ContributoryIncomeRow>& rows, const char* section, int group = 0,
                                    int item = 0) {
    return row_of(rows, [&](const ContributoryIncomeRow& r) {
        return r.section == section && r.group == group && r.item == item;
    }, "no income row");
}

} // namespace

TEST(ContributoryBalance, RowsOfAFixtureJournalComputedByHandWithThePreviousYear) {
    ContributoryFixture f;
    f.add({{7, 2025, 1, 261, 0, 100.0, 0.0},   {7, 2025, 1, 401, 0, 0.0, 100.0},  // an earlier year counts
           {0, 2026, 1, 241, 0, 10000.0, 0.0}, {0, 2026, 1, 401, 0, 0.0, 10000.0},
           {1, 2026, 1, 22, 0, 5000.0, 0.0},   {1, 2026, 1, 241, 0, 0.0, 5000.0},
           {1, 2026, 1, 311, 0, 3000.0, 0.0},  {1, 2026, 1, 602, 0, 0.0, 3000.0},
           {2, 2026, 1, 551, 0, 500.0, 0.0},   {2, 2026, 1, 82, 0, 0.0, 500.0},
           {2, 2026, 1, 343, 0, 200.0, 0.0},   {2, 2026, 1, 321, 0, 0.0, 200.0},
           {2, 2026, 1, 431, 0, 777.0, 0.0},   {2, 2026, 1, 493, 0, 0.0, 777.0},   // 493 itself is replaced
           {3, 2026, 1, 501, 0, 999.0, 0.0},   {3, 2026, 1, 321, 0, 0.0, 999.0}}); // after the month

    const auto january = compute_contributory_balance(f.db(), f.request(1));
    EXPECT_FALSE(january.has_previous);
    EXPECT_NEAR(balance(january.rows, "A", "").netto, 13100.0, 1e-9);
    EXPECT_NEAR(balance(january.rows, "P", "").netto, 13100.0, 1e-9);  // assets = liabilities
    EXPECT_NEAR(balance(january.rows, "P", "C", 3, 1).brutto, 3000.0, 1e-9);

    const QList<ContributoryBalanceRow> rows = compute_contributory_balance(f.db(), f.request(2)).rows;
    struct Expected {
        const char* side;
        const char* group;
        int number, item;
        double brutto, korekce;
    };
    const Expected expected[] = {
        {"A", "A", 2, 4, 5000, 500},  // movables less their depreciation
        {"A", "A", 2, 0, 5000, 500},  // the group sums its items
        {"A", "A", 0, 0, 5000, 500},
        {"A", "B", 3, 6, 5000, 0},    {"A", "B", 3, 10, 100, 0},
        {"A", "B", 2, 12, 200, 0},    // VAT in debit stands among the receivables
        {"P", "D", 3, 14, 0, 0},      // and not among the liabilities
        {"P", "D", 3, 5, 200, 0},
        {"P", "C", 1, 1, 10100, 0},
        {"P", "C", 3, 1, 2500, 0},    // 3 000 revenue less 500 depreciation, whatever 493 holds
        {"P", "C", 3, 2, -777, 0},
        {"A", "", 0, 0, 13300, 500},
        {"P", "", 0, 0, 12023, 0},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(testing::Message() << e.side << e.group << e.number << "." << e.item);
        const ContributoryBalanceRow& r = balance(rows, e.side, e.group, e.number, e.item);
        EXPECT_NEAR(r.brutto, e.brutto, 1e-9);
        EXPECT_NEAR(r.korekce, e.korekce, 1e-9);
        EXPECT_NEAR(r.netto, e.brutto - e.korekce, 1e-9);
    }
    EXPECT_EQ(contributory_balance_label(balance(rows, "A", "B", 3, 6)), "B.III.6.");

    // The previous year's column from the folder of the year before, read and never written.
    const test::FirmFixture last = f.previous_year({{0, 2025, 1, 241, 0, 400.0, 0.0}, {0, 2025, 1, 401, 0, 0.0, 400.0},
                                                    {6, 2025, 1, 311, 0, 50.0, 0.0},  {6, 2025, 1, 602, 0, 0.0, 50.0},
                                                    {9, 2025, 1, 311, 0, 1000.0, 0.0}});
    QFile::remove(last.ledgerFolder() + "/.morvel-store");
    const QStringList files = QDir(last.ledgerFolder()).entryList(QDir::Files | QDir::Hidden);
    const auto both = compute_contributory_balance(f.db(), f.request(2, 6));
    EXPECT_TRUE(both.has_previous);
    EXPECT_NEAR(balance(both.rows, "A", "B", 3, 6).brutto_min, 400.0, 1e-9);
    EXPECT_NEAR(balance(both.rows, "A", "B", 2, 1).brutto_min, 50.0, 1e-9);
    EXPECT_NEAR(balance(both.rows, "P", "C", 3, 1).brutto_min, 50.0, 1e-9);
    EXPECT_NEAR(balance(both.rows, "P", "").netto_min, 450.0, 1e-9);
    EXPECT_NEAR(balance(both.rows, "A", "B", 3, 6).brutto, 5000.0, 1e-9);
    EXPECT_EQ(QDir(last.ledgerFolder()).entryList(QDir::Files | QDir::Hidden), files);

    // Without its template the computation stops and says where it looked.
    QFile(f.templates + "/SmRozvaha.db").setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile::remove(f.templates + "/SmRozvaha.db");
    EXPECT_THROW(compute_contributory_balance(f.db(), f.request(2)), store::StoreError);
}

// A row reads the account it names wherever it lies in the chart: a fund of class 9 too.
TEST(ContributoryBalance, ARowNamingAFundOfClassNineTakesItsBalance) {
    ContributoryFixture f;
    store::Database(f.templates).exec("UPDATE SmRozvaha SET Ucty = '901' WHERE P0 = 'P' AND P1 = 'C' AND P2 = 2 AND P3 = 5");
    f.add({{0, 2026, 1, 241, 0, 2500.0, 0.0}, {0, 2026, 1, 901, 0, 0.0, 2500.0}});
    const QList<ContributoryBalanceRow> rows = compute_contributory_balance(f.db(), f.request(1)).rows;
    EXPECT_NEAR(balance(rows, "P", "C", 2, 5).brutto, 2500.0, 1e-9);
    EXPECT_NEAR(balance(rows, "P", "").netto, 2500.0, 1e-9);
}

TEST(ContributoryBalance, AnUnreadablePreviousYearIsSaidAndLeavesItsColumnsZero) {
    ContributoryFixture f;
    f.add({{0, 2026, 1, 241, 0, 10.0, 0.0}});
    f.temp.write("data/FIRMA25/Ucet/Uctovano.db", "not a table file");
    const auto result = compute_contributory_balance(f.db(), f.request(12));
    EXPECT_FALSE(result.has_previous);
    EXPECT_FALSE(result.previous_error.isEmpty());
    EXPECT_NEAR(balance(result.rows, "A", "B", 3, 6).brutto, 10.0, 1e-9);
    EXPECT_NEAR(balance(result.rows, "A", "B", 3, 6).brutto_min, 0.0, 1e-9);
}

TEST(ContributoryIncome, MainAndEconomicActivityByCostCentreAndHandCorrections) {
    ContributoryFixture f;
    f.add_centre(1, 2026, 501, 400.0, 0.0, 1);
    f.add_centre(1, 2026, 501, 100.0, 0.0, 7);
    f.add_centre(1, 2026, 602, 0.0, 1000.0, 1);
    f.add_centre(1, 2026, 602, 0.0, 300.0, {});  // no cost centre: economic activity
    f.add_centre(1, 2026, 591, 50.0, 0.0, 1);
    f.add_centre(2, 2026, 501, 60.0, 0.0, 1);
    f.add_centre(3, 2026, 501, 999.0, 0.0, 1);   // after the month
    f.add_centre(5, 2025, 501, 70.0, 0.0, 1);    // an earlier year is no part of the year's costs

    ContributoryRequest r = f.request(2);
    r.main_centres = parse_main_centres(" 1, 3");
    QList<ContributoryIncomeRow> rows = compute_contributory_income(f.db(), r).rows;
    EXPECT_NEAR(income(rows, "A", 1, 1).hlavni, 460.0, 1e-9);
    EXPECT_NEAR(income(rows, "A", 1, 1).hosp, 100.0, 1e-9);
    EXPECT_NEAR(income(rows, "B", 1, 2).hlavni, 1000.0, 1e-9);  // revenues print positive
    EXPECT_NEAR(income(rows, "B", 1, 2).hosp, 300.0, 1e-9);
    EXPECT_NEAR(income(rows, "A", 5, 0).hlavni, 50.0, 1e-9);
    EXPECT_NEAR(income(rows, "A").hlavni, 510.0, 1e-9);
    EXPECT_NEAR(income(rows, "B").hlavni, 1000.0, 1e-9);
    EXPECT_NEAR(income(rows, "C", 1, 1).hlavni, 540.0, 1e-9);   // before tax
    EXPECT_NEAR(income(rows, "C", 1, 2).hlavni, 490.0, 1e-9);
    EXPECT_NEAR(income(rows, "C", 1, 2).hosp, 200.0, 1e-9);

    // A correction of an item moves its group, its section and both results.
    for (ContributoryIncomeRow& row : rows)
        if (row.section == "A" && row.group == 1 && row.item == 1) row.hlavni = 500;
    sum_contributory_income(rows);
    EXPECT_NEAR(income(rows, "A", 1).hlavni, 500.0, 1e-9);
    EXPECT_NEAR(income(rows, "A").hlavni, 550.0, 1e-9);
    EXPECT_NEAR(income(rows, "C", 1, 1).hlavni, 500.0, 1e-9);
    EXPECT_NEAR(income(rows, "C", 1, 2).hlavni, 450.0, 1e-9);

    // No list: the main activity is cost centre 9999 alone.
    r.main_centres = parse_main_centres("");
    EXPECT_EQ(r.main_centres, QList<int>{9999});
    rows = compute_contributory_income(f.db(), r).rows;
    EXPECT_NEAR(income(rows, "A", 1, 1).hlavni, 0.0, 1e-9);
    EXPECT_NEAR(income(rows, "A", 1, 1).hosp, 560.0, 1e-9);
    EXPECT_THROW(parse_main_centres("1, x"), std::invalid_argument);

    f.previous_year({{6, 2025, 1, 602, 0, 0.0, 80.0, {{"St", 3}}}, {7, 2025, 1, 602, 0, 0.0, 5.0, {{"St", 3}}}});
    r.main_centres = {3};
    r.previous_month = 6;
    EXPECT_NEAR(income(compute_contributory_income(f.db(), r).rows, "B", 1, 2).hlavni_min, 80.0, 1e-9);
}

TEST(ContributoryWindows, RecomputeCorrectAndPrintByKeys) {
    ContributoryFixture f;
    f.firm.makeCurrent();
    module_state().install_root = f.temp.file("");
    QDir().mkpath(f.firm.templatesFolder());
    for (const char* name : {"uc_rozvaha_1.mrt", "uc_rozvaha_2.mrt", "uc_vykaz.mrt"})
        QFile::copy(test::shipped_data(QStringLiteral("sablony/") + name), f.firm.templatesFolder() + "/" + name);
    f.db().exec("UPDATE Setup SET Adr1 = 'Školní jídelna, p. o.', ICO = '12345678'");
    f.add_centre(0, 2026, 241, 1500.0, 0.0, {});
    f.add_centre(0, 2026, 401, 0.0, 1500.0, {});
    f.add_centre(6, 2026, 501, 250.5, 0.0, 2);
    f.add_centre(6, 2026, 241, 0.0, 250.5, {});
    f.add_centre(8, 2026, 602, 0.0, 90.0, 5);
    f.add_centre(8, 2026, 241, 90.0, 0.0, {});
    UserDialogs d;
    QStringList told;
    d.inform = [&](const QString& t) { told << t; };
    d.warn = d.inform;
    QStringList asked;
    d.ask_yes_no = [&](const QString& q, const QString&) {
        asked << q;
        return false;
    };
    install_user_dialogs(d);

    ContributoryBalanceWindow sheet(f.session);
    sheet.show();
    EXPECT_NEAR(balance(sheet.rows(), "A", "").netto, 1339.5, 1e-9);  // December
    sheet.findChild<QSpinBox*>("scMesicBezny")->setValue(7);
    QTest::mouseClick(sheet.findChild<QPushButton*>("btPrepocitat"), Qt::LeftButton);
    EXPECT_NEAR(balance(sheet.rows(), "A", "").netto, 1249.5, 1e-9);
    const QString assets = test::preview_text_of([&] { sheet.findChild<QPushButton*>("btAktiva")->click(); });
    EXPECT_TRUE(assets.contains("ROZVAHA - AKTIVA")) << assets.toStdString();
    EXPECT_TRUE(assets.contains("příspěvková organizace, ke dni 31.7.2026, v Kč"));
    EXPECT_TRUE(assets.contains("Školní jídelna, p. o."));
    EXPECT_TRUE(assets.contains("B.III.6.|Běžný účet|1 249,50|0,00|1 249,50|0,00|"));
    const QString liabilities = test::preview_text_of([&] { sheet.findChild<QPushButton*>("btPasiva")->click(); });
    EXPECT_TRUE(liabilities.contains("C.III.1.|Výsledek hospodaření běžného účetního období|-250,50|0,00|"));
    QTest::keyClick(&sheet, Qt::Key_Escape);
    EXPECT_FALSE(sheet.isVisible());

    ContributoryIncomeWindow w(f.session);
    w.show();
    QTest::keyClicks(w.findChild<QLineEdit*>("scStrediska"), "2");
    QTest::mouseClick(w.findChild<QPushButton*>("btPrepocitat"), Qt::LeftButton);
    EXPECT_NEAR(income(w.rows(), "A", 1, 1).hlavni, 250.5, 1e-9);
    EXPECT_NEAR(income(w.rows(), "B", 1, 2).hosp, 90.0, 1e-9);

    // A group row cannot be corrected; an item row is, by Enter, and the sums follow.
    int item = -1;
    for (int i = 0; i < w.rows().size(); ++i)
        if (w.rows()[i].section == "A" && w.rows()[i].group == 1 && w.rows()[i].item == 1) item = i;
    w.grid()->goToRow(item - 1);
    EXPECT_FALSE(w.findChild<QPushButton*>("btUpravit")->isEnabled());
    w.grid()->goToRow(item);
    EXPECT_TRUE(w.findChild<QPushButton*>("btUpravit")->isEnabled());
    QTimer::singleShot(0, [&] {
        QWidget* dialog = w.findChild<QWidget*>("TFVykazDet");
        auto* main = dialog->findChild<QLineEdit*>("scHlavni");
        EXPECT_EQ(main->text(), "250,50");
        main->selectAll();
        QTest::keyClicks(main, "300");
        QTest::mouseClick(dialog->findChild<QPushButton*>("btUlozit"), Qt::LeftButton);
    });
    QTest::keyClick(w.grid(), Qt::Key_Return);
    EXPECT_NEAR(income(w.rows(), "A").hlavni, 300.0, 1e-9);
    EXPECT_NEAR(income(w.rows(), "C", 1, 2).hlavni, -300.0, 1e-9);
    EXPECT_NEAR(income(w.rows(), "C", 1, 2).hosp, 90.0, 1e-9);
    const QString statement = test::preview_text_of([&] { w.findChild<QPushButton*>("btTisk")->click(); });
    EXPECT_TRUE(statement.contains("VÝKAZ ZISKU A ZTRÁTY")) << statement.toStdString();
    EXPECT_TRUE(statement.contains("A.I.1.|Spotřeba materiálu|300,00|0,00|0,00|0,00|"));

    // A cost centre that is no number is refused with the focus on the list.
    QTest::keyClicks(w.findChild<QLineEdit*>("scStrediska"), ", 1 2");
    told.clear();
    QTest::mouseClick(w.findChild<QPushButton*>("btPrepocitat"), Qt::LeftButton);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains("není celé číslo"));

    // With corrections in the window, Esc asks before they are lost; No keeps the window.
    w.findChild<QLineEdit*>("scStrediska")->setText("2");
    QTimer::singleShot(0, [&] {
        QWidget* dialog = w.findChild<QWidget*>("TFVykazDet");
        QTest::keyClicks(dialog->findChild<QLineEdit*>("scHosp"), "1");
        QTest::mouseClick(dialog->findChild<QPushButton*>("btUlozit"), Qt::LeftButton);
    });
    w.editCurrent();
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_EQ(asked.size(), 1);
    EXPECT_TRUE(w.isVisible());
    QTest::mouseClick(w.findChild<QPushButton*>("btPrepocitat"), Qt::LeftButton);  // the journal again
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_EQ(asked.size(), 1);
    EXPECT_FALSE(w.isVisible());
    install_widget_dialogs();
}
