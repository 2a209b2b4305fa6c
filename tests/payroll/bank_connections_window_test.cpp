#include "window_children.h"
#include "payroll_install.h"
#include "shared/ui_helpers.h"

#include "payroll/core/control/bank_record.h"
#include "payroll/core/payments/bank_connections.h"
#include "platform/store/database.h"
#include "platform/store/query.h"
#include "shared/core/action_error.h"
#include "support/preview_text.h"
#include "support/test_scope.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::payroll;

using morvel::test::child;

namespace {

// Two insurers and two deductions of two employees, entered out of order.
void seed_connections(const QString& folder) {
    store::Database db(folder);
    db.exec(QStringLiteral("DELETE FROM Zdr_poj"));
    db.exec(QStringLiteral("DELETE FROM Fixni"));
    db.insert(QStringLiteral("Zdr_poj"), {{"Cislo", 11}, {"Nazev", "Všeobecná"}, {"Ucet", "123-4567"}, {"Kod_banky", 710},
                                          {"Variabilni", "IČO"}, {"Konstantni", 558}});
    db.insert(QStringLiteral("Zdr_poj"), {{"Cislo", 7}, {"Nazev", "Oborová"}});
    db.insert(QStringLiteral("Fixni"), {{"Cislo_pracovnika", 9}, {"Sloupec", 40}, {"Kcs", 500}});
    db.insert(QStringLiteral("Fixni"), {{"Cislo_pracovnika", 3}, {"Sloupec", 41}, {"Kcs", 200}});
}

QStringList column_of(QTableWidget* grid, int logical) {
    QStringList cells;
    for (int r = 0; r < grid->rowCount(); ++r) cells << grid->item(r, logical)->text();
    return cells;
}

void type_into(QLineEdit* edit, const QString& text) {
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// Opens the setup window from the hub and runs `step` in it.
void in_setup_window(test::PayrollInstall& install, const std::function<void(QWidget*)>& step) {
    PayrollMainWindow window(install.programPath());
    test::on_next_modal([&](QWidget* hub) {
        test::on_next_modal(step);
        child<QPushButton>(hub, "Button13")->click();
        QTest::keyClick(hub, Qt::Key_Escape);
    });
    window.runAction(QStringLiteral("acZakladniMesicniChody"));
}

} // namespace

TEST(BankConnections, FixedItemsInEitherOrderAndOnlyAWholeConnectionStored) {
    test::PayrollInstall install;
    seed_connections(install.firm.payrollFolder());
    store::Database db(install.firm.payrollFolder());
    auto employees = [](const QList<FixedItem>& items) {
        QList<int> out;
        for (const FixedItem& f : items) out << f.employee;
        return out;
    };
    EXPECT_EQ(employees(all_fixed_items(db, FixedItemOrder::ColumnEmployee)), QList<int>({9, 3}));
    EXPECT_EQ(employees(all_fixed_items(db, FixedItemOrder::EmployeeColumn)), QList<int>({3, 9}));

    const qint64 id = all_fixed_items(db, FixedItemOrder::ColumnEmployee)[0].id;
    struct Case {
        BankDetails connection;
        bool stored;
    } cases[] = {
        {{"ne", "", "", "", ""}, true},
        {{"NE", "0800", "", "", ""}, false},            // no account with a bank code
        {{"19-123", "0800", "77", "", ""}, false},      // no constant symbol
        {{"", "", "", "", "5"}, false},                 // symbols without account
        {{"123456-1234567890", "0800", "77", "558", ""}, true},
    };
    for (const Case& c : cases) {
        bool refused = false;
        try {
            save_fixed_item_connection(db, id, c.connection);
        } catch (const ActionError& e) {
            refused = e.message() == bank_connection_refused;
        }
        EXPECT_EQ(refused, !c.stored) << c.connection.account.toStdString() << "/" << c.connection.bank_code.toStdString();
    }
    const FixedItem kept = all_fixed_items(db, FixedItemOrder::ColumnEmployee)[0];
    EXPECT_EQ(kept.bank.account, QStringLiteral("123456-1234567890"));
    EXPECT_EQ(kept.bank.constant_symbol, QStringLiteral("558"));
    EXPECT_EQ(kept.amount, QStringLiteral("500"));
    EXPECT_THROW(save_insurer_connection(db, 99999, {"ne", "", "", "", ""}), ActionError);
}

TEST(BankOrderSetupWindow, EditsAnInsurersConnectionRefusingAnIncompleteOneAndCancelsUnsaved) {
    test::PayrollInstall install;
    seed_connections(install.firm.payrollFolder());
    QStringList numbers, heading;
    in_setup_window(install, [&](QWidget* setup) {
        child<QTabWidget>(setup, "PageControl1")->setCurrentIndex(1);
        auto* grid = child<QTableWidget>(setup, "DBGrid1");
        numbers = column_of(grid, 0);
        grid->setFocus();
        grid->setCurrentCell(1, 0);  // 11 Všeobecná
        // Storno after typing keeps the row as it was.
        test::on_next_modal([&](QWidget* dialog) {
            heading << child<QLabel>(dialog, "lbNadpis")->text();
            type_into(child<QLineEdit>(dialog, "DBEdit1"), QStringLiteral("999"));
            child<QPushButton>(dialog, "btStorno")->click();
        });
        QTest::keyClick(grid, Qt::Key_Return);
        // "ne" with a bank code is refused and the window stays; without it, it is stored.
        test::on_next_modal([&](QWidget* dialog) {
            auto* account = child<QLineEdit>(dialog, "DBEdit1");
            type_into(account, QStringLiteral("ne"));
            child<QPushButton>(dialog, "btUlozit")->click();
            EXPECT_TRUE(dialog->isVisible());
            for (const char* name : {"DBEdit2", "DBEdit3", "DBEdit4", "DBEdit5"}) child<QLineEdit>(dialog, name)->clear();
            child<QPushButton>(dialog, "btUlozit")->click();
            EXPECT_FALSE(dialog->isVisible());
        });
        child<QPushButton>(setup, "Button2")->click();
        heading << grid->item(1, 2)->text();
        QTest::keyClick(setup, Qt::Key_Escape);
    });
    EXPECT_EQ(numbers, QStringList({"7", "11"}));
    EXPECT_EQ(heading, QStringList({"11 - Všeobecná", "ne"}));
    EXPECT_EQ(install.said, QStringList({"Chybně zadané bankovní spojení."}));
    store::Database db(install.firm.payrollFolder());
    store::Query q = db.query(QStringLiteral("SELECT Ucet, Kod_banky, Variabilni, Konstantni FROM Zdr_poj WHERE Cislo = 11"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("ne"));
    EXPECT_EQ(q.value(1).toInt(), 0);
    EXPECT_EQ(q.value(2).toString(), QString());
}

TEST(BankOrderSetupWindow, DeductionsSortEitherWayAndTheArchiveCopiesAConnectionWhole) {
    test::PayrollInstall install;
    seed_connections(install.firm.payrollFolder());
    store::Database(install.firm.payrollFolder())
        .exec(QStringLiteral("UPDATE Fixni SET Ucet = '123456-1234567890', Kod_banky = 800, Variabilni = 'RRRRMM',"
                             " Konstantni = 558, Specificky = '42' WHERE Cislo_pracovnika = 9"));
    QStringList by_column, by_employee, archived;
    in_setup_window(install, [&](QWidget* setup) {
        child<QTabWidget>(setup, "PageControl1")->setCurrentIndex(2);
        auto* grid = child<QTableWidget>(setup, "DBGrid2");
        by_column = column_of(grid, 1);
        // Copy the first employee's connection to the other one through the archive.
        test::on_next_modal([&](QWidget* dialog) {
            child<QPushButton>(dialog, "Button3")->click();
            child<QPushButton>(dialog, "btStorno")->click();
        });
        grid->setCurrentCell(0, 0);
        child<QPushButton>(setup, "Button3")->click();
        child<QRadioButton>(setup, "RadioButton2")->click();
        by_employee = column_of(grid, 1);
        grid->setCurrentCell(0, 0);  // employee 3, no connection yet
        test::on_next_modal([&](QWidget* dialog) {
            auto* list = child<QListWidget>(dialog, "lbArchiv");
            archived << list->item(0)->text();
            list->setCurrentRow(0);
            child<QPushButton>(dialog, "Button4")->click();
            for (const char* name : {"DBEdit1", "DBEdit2", "DBEdit3", "DBEdit4", "DBEdit5"})
                archived << child<QLineEdit>(dialog, name)->text();
            child<QPushButton>(dialog, "btUlozit")->click();
        });
        QTest::keyClick(grid, Qt::Key_Return);
        // After emptying the archive there is nothing to take.
        test::on_next_modal([&](QWidget* dialog) {
            child<QPushButton>(dialog, "Button5")->click();
            child<QPushButton>(dialog, "Button4")->click();
            child<QPushButton>(dialog, "btStorno")->click();
        });
        QTest::keyClick(grid, Qt::Key_Return);
        QTest::keyClick(setup, Qt::Key_Escape);
    });
    EXPECT_EQ(by_column, QStringList({"9", "3"}));
    EXPECT_EQ(by_employee, QStringList({"3", "9"}));
    ASSERT_EQ(archived.size(), 6);
    EXPECT_EQ(archived[0], QStringLiteral("123456-1234567890     800   RRRRMM      558   42          "));
    EXPECT_EQ(archived.mid(1), QStringList({"123456-1234567890", "800", "RRRRMM", "558", "42"}));
    EXPECT_EQ(install.said, QStringList({"Neoznačili jste v archivu žádnou položku."}));
    store::Database db(install.firm.payrollFolder());
    const QList<FixedItem> items = all_fixed_items(db, FixedItemOrder::EmployeeColumn);
    EXPECT_EQ(items[0].bank.account, QStringLiteral("123456-1234567890"));
    EXPECT_EQ(items[0].bank.specific_symbol, QStringLiteral("42"));
    EXPECT_EQ(items[0].amount, QStringLiteral("200"));
}

TEST(BankOrderSetupWindow, PrintsEveryBasicPayeeAndEachInsurerUnderItsHeading) {
    test::PayrollInstall install;
    seed_connections(install.firm.payrollFolder());
    BankRecord bank = BankRecord::load_or_defaults(bank_record_path(install.firm.payrollFolder()));
    bank.payees[0] = {"2726511", "0710", "IČO", "0558", ""};
    bank.save(bank_record_path(install.firm.payrollFolder()));
    QString printed;
    in_setup_window(install, [&](QWidget* setup) {
        printed = test::preview_text_of([&] { child<QPushButton>(setup, "Button4")->click(); });
        QTest::keyClick(setup, Qt::Key_Escape);
    });
    const QString order[] = {"ZÁKLADNÍ  BANKOVNÍ  ÚČTY", "sociální pojištění", "2726511",
                             "zdravotní pojišťovny a penzijní fondy", "07 - Oborová", "123-4567", "0710",
                             "11 - Všeobecná", "daň zálohová", "daň srážková", "příspěvek odborovému svazu",
                             "<<<  konec tisku  >>>"};
    qsizetype at = 0;
    for (const QString& text : order) {
        const qsizetype found = printed.indexOf(text, at);
        EXPECT_GE(found, 0) << text.toStdString() << " in " << printed.toStdString();
        if (found >= 0) at = found;
    }
}
