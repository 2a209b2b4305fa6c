#include "payroll_install.h"
#include "shared/ui_helpers.h"

#include "payroll/core/posting/machine_posting.h"
#include "payroll/core/tables/payroll_tables.h"
#include "payroll/windows/posting/posting_run_window.h"
#include "platform/store/database.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::payroll;
using morvel::test::on_next_modal;

namespace {

// January of one employee whose gross wage has a rule and whose meal vouchers (column 7) have none.
void fill_january(test::PayrollInstall& install) {
    store::Database payroll(install.firm.payrollFolder());
    payroll.createTable(month_table_layout(QStringLiteral("Hrube"), 1));
    payroll.createTable(month_table_layout(QStringLiteral("Listin"), 1));
    payroll.insert("Hrube01", {{"Cislo_pracovnika", 1}, {"Modul", 1}, {"Sloupec", 1}, {"Stredisko", 2}, {"Kc_cel", 30000.0},
                               {"Stroj", 12}, {"Hod_od", 8.0}});
    payroll.insert("Listin01", {{"Cislo_pracovnika", 1}, {"Modul", 2}, {"Sloupec", 3}, {"Hodnota", 30000.0}});
    payroll.insert("Listin01", {{"Cislo_pracovnika", 1}, {"Modul", 5}, {"Sloupec", 7}, {"Hodnota", 800.0}});
    payroll.exec("INSERT INTO Uctuj_hr (Sloupec, U1z, U2z, U3z, U4z, U1c, U2c, U3c, U4c) VALUES (1, 521, 0, 331, 0, 523, 0, 366, 0)");
    payroll.exec("INSERT INTO Stroje (Stroj, Su, Au, St, Vykon, Sazba) VALUES (12, 648, 1, 5, 0, 100)");
}

int journal_rows(test::PayrollInstall& install, const QString& origin) {
    store::Database ledger(install.firm.ledgerFolder());
    return ledger.scalar("SELECT COUNT(*) FROM Uctovano WHERE Puvod LIKE ?", {origin}).toInt();
}

void type_month_and_document(QWidget* window, const QString& month, const QString& document) {
    auto* run = qobject_cast<PostingRunWindow*>(window);
    ASSERT_NE(run, nullptr);
    run->previewAfterRun = false;
    run->month()->selectAll();
    QTest::keyClicks(run->month(), month);
    run->document()->clear();
    EXPECT_FALSE(run->start()->isEnabled());  // no document yet
    QTest::keyClicks(run->document(), document);
    ASSERT_TRUE(run->start()->isEnabled());
}

// Runs the posting window of `action` on January and tells whether it made a posting document.
bool document_made_by(PayrollMainWindow& main, const char* action) {
    int made = 0;
    on_next_modal([&](QWidget* window) {
        type_month_and_document(window, "1", "79");
        auto* run = qobject_cast<PostingRunWindow*>(window);
        const int before = run->documentsMade;
        QTest::mouseClick(run->start(), Qt::LeftButton);
        made = run->documentsMade - before;
        if (window->isVisible()) window->close();
    });
    main.runAction(action);
    return made > 0;
}

} // namespace

// Posting an unchanged month again writes nothing, prints no document (whose batch another module
// would take next) and says there was nothing to post.
TEST(PostingRunWindows, AnUnchangedMonthPostedAgainPrintsNoDocument) {
    for (const char* action : {"acZuctovaniMezd", "acZuctovaniMechanizace"}) {
        test::PayrollInstall install;
        fill_january(install);
        store::Database(install.firm.payrollFolder()).exec("INSERT INTO Uctuj_hr (Sloupec, U1z, U1c) VALUES (7, 527, 331)");
        PayrollMainWindow main(install.programPath());
        const QString origin = QString::fromLatin1(action) == "acZuctovaniMezd" ? "mzdy%" : "mechanizace";
        EXPECT_TRUE(document_made_by(main, action)) << action;
        const int rows = journal_rows(install, origin);
        ASSERT_GT(rows, 0) << action;
        EXPECT_FALSE(install.said.contains(ledger::nothing_to_post_text())) << action;
        EXPECT_FALSE(document_made_by(main, action)) << action;
        EXPECT_EQ(journal_rows(install, origin), rows) << action;
        EXPECT_TRUE(install.said.contains(ledger::nothing_to_post_text())) << install.said.join('\n').toStdString();
    }
}

TEST(WagePostingWindow, PostsTheMonthKeepsWhatItLeftOutInViewAndMovesTheMainWindowsMonth) {
    test::PayrollInstall install;
    fill_january(install);
    PayrollMainWindow main(install.programPath());
    QStringList shown;
    on_next_modal([&](QWidget* window) {
        auto* run = qobject_cast<PostingRunWindow*>(window);
        EXPECT_EQ(window->objectName(), "TForm36");
        EXPECT_EQ(run->place()->text(), "Účetnictví se vede na tomto počítači.");
        type_month_and_document(window, "1", "77");
        QTest::mouseClick(run->start(), Qt::LeftButton);
        for (int i = 0; i < run->messages()->count(); ++i) shown << run->messages()->item(i)->text();
        EXPECT_TRUE(run->messages()->isVisible());
        window->close();
    });
    main.runAction("acZuctovaniMezd");
    EXPECT_TRUE(shown.contains("Nebyl nelezen účtovací předpis pro sloupec 7")) << shown.join('\n').toStdString();
    ASSERT_EQ(install.asked.size(), 1);
    EXPECT_GT(journal_rows(install, "mzdy 101"), 0);
    EXPECT_EQ(journal_rows(install, "mzdy 2%"), 0);
    EXPECT_EQ(main.findChild<QSpinBox*>("scMesicMezd")->value(), 2);
    EXPECT_TRUE(install.told.contains("Zaúčtováním mezd se uzavřel měsíc 1/2026. Dále se zpracovává měsíc 2/2026."))
        << install.told.join('\n').toStdString();
}

TEST(WagePostingWindow, DecliningTheQuestionWritesNothing) {
    test::PayrollInstall install;
    fill_january(install);
    install.answer = false;
    PayrollMainWindow main(install.programPath());
    on_next_modal([&](QWidget* window) {
        type_month_and_document(window, "1", "77");
        QTest::mouseClick(qobject_cast<PostingRunWindow*>(window)->start(), Qt::LeftButton);
        window->close();
    });
    main.runAction("acZuctovaniMezd");
    EXPECT_EQ(install.asked.size(), 1);
    EXPECT_EQ(journal_rows(install, "mzdy%"), 0);
}

TEST(MachinePostingWindow, PostsTheHoursAndSaysSoWhenAMonthHasNone) {
    test::PayrollInstall install;
    fill_january(install);
    PayrollMainWindow main(install.programPath());
    on_next_modal([&](QWidget* window) {
        EXPECT_EQ(window->objectName(), "TForm63");
        type_month_and_document(window, "1", "78");
        QTest::mouseClick(qobject_cast<PostingRunWindow*>(window)->start(), Qt::LeftButton);
    });
    main.runAction("acZuctovaniMechanizace");
    EXPECT_EQ(journal_rows(install, "mechanizace"), 2);

    store::Database(install.firm.payrollFolder()).exec("UPDATE Hrube01 SET Stroj = 0");
    on_next_modal([&](QWidget* window) {
        type_month_and_document(window, "1", "78");
        QTest::mouseClick(qobject_cast<PostingRunWindow*>(window)->start(), Qt::LeftButton);
        window->close();
    });
    main.runAction("acZuctovaniMechanizace");
    EXPECT_TRUE(install.said.contains(no_machine_hours_text(1, 2026))) << install.said.join('\n').toStdString();
    EXPECT_EQ(journal_rows(install, "mechanizace"), 2);
}

TEST(WagePostingWindow, ADocumentNumberTheMonthHoldsForAnInvoiceIsAskedAboutAndTheWagesOwnIsNot) {
    test::PayrollInstall install;
    fill_january(install);
    {
        // An invoice's posting, 601 taken from the invoicing control record.
        store::Database ledger(install.firm.ledgerFolder());
        ledger.insert("Uctovano", {{"Rok_zuctovani", 2026}, {"Mesic_zuctovani", 1}, {"Doklad", 601}, {"Su", 311},
                                   {"Kcs_MD", 121.0}, {"Puvod", "FA zboží a služeb"}});
    }
    PayrollMainWindow main(install.programPath());
    const auto post_january = [&] {
        on_next_modal([&](QWidget* window) {
            type_month_and_document(window, "1", "601");
            QTest::mouseClick(qobject_cast<PostingRunWindow*>(window)->start(), Qt::LeftButton);
            window->close();
        });
        main.runAction("acZuctovaniMezd");
    };
    post_january();
    ASSERT_EQ(install.asked.size(), 2);  // the rows left out, then the number
    EXPECT_TRUE(install.asked[1].startsWith("Účetní doklad č. 601 už v měsíci leden 2026 je (FA zboží a služeb)."))
        << install.asked[1].toStdString();
    EXPECT_GT(journal_rows(install, "mzdy 101"), 0);  // the user went on

    // The month's wages posted again are the same document: only the rows left out are asked about.
    post_january();
    ASSERT_EQ(install.asked.size(), 4);
    EXPECT_TRUE(install.asked[3].startsWith("Účetní doklad č. 601")) << "the invoice is still there";
    install.asked.clear();
    {
        store::Database ledger(install.firm.ledgerFolder());
        ledger.exec("DELETE FROM Uctovano WHERE Puvod = 'FA zboží a služeb'");
    }
    post_january();
    EXPECT_EQ(install.asked.size(), 1) << install.asked.join('\n').toStdString();
}
