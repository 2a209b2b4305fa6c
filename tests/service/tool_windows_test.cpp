#include "ledger/core/tables/journal_table.h"
#include "platform/store/database.h"
#include "service/windows/tools/block_deletion_windows.h"
#include "service/windows/tools/journal_windows.h"
#include "service/windows/tools/stock_truncation_window.h"
#include "service/windows/tools/tool_kit.h"
#include "shared/ui_helpers.h"
#include "stock/core/tables/stock_tables.h"
#include "support/service_fixture.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::service;
using morvel::test::answer_next_box;
using morvel::test::on_modal_named;
using morvel::test::ServiceFixture;
using morvel::test::type_keys;

namespace {

template <typename T> T* child(QWidget& window, const char* name) {
    return window.findChild<T*>(QString::fromLatin1(name));
}

// Ten journal rows of AGRO23's year with counters 1-10, account 311 on the odd ones.
void fill_journal(const ServiceFixture& f) {
    store::Database db(f.firm.ledgerFolder());
    db.createTable(ledger::journal_table_def());
    for (int n = 1; n <= 10; ++n)
        db.insert(ledger::journal_table_name, {{"Mesic_zuctovani", 1}, {"Rok_zuctovani", 2023}, {"Doklad", n},
                                               {"Su", n % 2 ? 311 : 321}, {"Kcs_MD", 10.0 * n}, {"Kcs_Dal", 0.0}});
}

int rows_where(const QString& folder, const QString& condition) {
    store::Database db(folder);
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM Uctovano WHERE ") + condition).toInt();
}

} // namespace

TEST(BulkCorrectionWindow, TypedValuesEnableTheRunWhichCountsTheChangedRows) {
    ServiceFixture f;
    fill_journal(f);
    service_session().select_tab(1);
    BulkCorrectionWindow window;
    window.show();
    auto* start = child<QPushButton>(window, "Button2");
    type_keys(child<QLineEdit>(window, "Edit11"), QStringLiteral("1"));
    type_keys(child<QLineEdit>(window, "Edit7"), QStringLiteral("5x43"));  // digits only, at most 3
    EXPECT_EQ(child<QLineEdit>(window, "Edit7")->text(), QStringLiteral("543"));
    EXPECT_FALSE(start->isEnabled());  // the month is no old value
    type_keys(child<QLineEdit>(window, "Edit2"), QStringLiteral("311"));
    EXPECT_TRUE(start->isEnabled());
    type_keys(child<QLineEdit>(window, "Edit14"), QStringLiteral("30022023"));
    EXPECT_FALSE(start->isEnabled());
    child<QLineEdit>(window, "Edit14")->clear();
    auto box = answer_next_box();
    start->click();
    EXPECT_EQ(box->text, QStringLiteral("Počet provedených oprav:\nmá dáti: 5\n       dal: 0")) << box->text.toStdString();
    EXPECT_EQ(rows_where(f.firm.ledgerFolder(), QStringLiteral("Su = 543")), 5);
}

TEST(BlockDeletionWindow, OverviewShowsTheBlockAndSmazatReplacesTheJournal) {
    ServiceFixture f;
    fill_journal(f);
    service_session().select_tab(1);
    BlockDeletionWindow window;
    window.show();
    auto* go = child<QPushButton>(window, "Button2");
    EXPECT_FALSE(go->isEnabled());
    type_keys(child<QLineEdit>(window, "Edit1"), QStringLiteral("7"));
    type_keys(child<QLineEdit>(window, "Edit2"), QStringLiteral("5"));
    EXPECT_FALSE(go->isEnabled());  // a reversed block
    child<QLineEdit>(window, "Edit1")->setText(QStringLiteral("5"));
    child<QLineEdit>(window, "Edit2")->setText(QStringLiteral("7"));
    ASSERT_TRUE(go->isEnabled());
    QString label;
    qint64 left = 0, right = 0;
    bool red = false;
    on_modal_named(QStringLiteral("TForm8"), [&](QWidget* overview) {
        label = child<QLabel>(*overview, "lbNovy")->text();
        auto* old_grid = child<TableGrid>(*overview, "DBGrid1");
        left = old_grid->currentCounter();
        right = child<TableGrid>(*overview, "DBGrid2")->currentCounter();
        red = old_grid->isRed(5) && !old_grid->isRed(3);  // rows of counters 6 and 4
        child<QPushButton>(*overview, "Button1")->click();
    });
    go->click();
    EXPECT_EQ(label, QStringLiteral("Nový soubor bez bloku 5-7"));
    EXPECT_EQ(left, 4);
    EXPECT_EQ(right, 4);
    EXPECT_TRUE(red);
    EXPECT_EQ(rows_where(f.firm.ledgerFolder(), QStringLiteral("1 = 1")), 7);
    EXPECT_EQ(rows_where(f.firm.ledgerFolder(), QStringLiteral("Pocitadlo = 5 AND Doklad = 8")), 1);
    EXPECT_EQ(QDir(f.firm.backupRoot()).entryList({QStringLiteral("AGRO23 Uctovano *.db")}, QDir::Files).size(), 1);
    EXPECT_FALSE(QFile::exists(f.firm.ledgerFolder() + QStringLiteral("/Uc_prac.db")));
    EXPECT_TRUE(child<QLineEdit>(window, "Edit1")->text().isEmpty());
}

TEST(BlockDeletionWindow, SmazatAsksBeforeLeavingADocumentUnbalancedAndNeKeepsTheJournal) {
    ServiceFixture f;
    fill_journal(f);
    // Document 7: 70 Kč debit in row 7, 70 Kč credit in row 8; the block 5-7 takes only the debit.
    store::Database(f.firm.ledgerFolder()).exec("UPDATE Uctovano SET Doklad = 7, Kcs_MD = 0, Kcs_Dal = 70 WHERE Pocitadlo = 8");
    service_session().select_tab(1);
    BlockDeletionWindow window;
    window.show();
    type_keys(child<QLineEdit>(window, "Edit1"), QStringLiteral("5"));
    type_keys(child<QLineEdit>(window, "Edit2"), QStringLiteral("7"));
    std::shared_ptr<test::AnsweredBox> question;
    on_modal_named(QStringLiteral("TForm8"), [&](QWidget* overview) {
        question = answer_next_box();
        child<QPushButton>(*overview, "Button1")->click();
        child<QPushButton>(*overview, "Button2")->click();
    });
    child<QPushButton>(window, "Button2")->click();
    ASSERT_TRUE(question && question->seen);
    EXPECT_TRUE(question->text.contains(QStringLiteral("doklad 7 (měsíc 1): MD 0,00, Dal 70,00"))) << question->text.toStdString();
    EXPECT_EQ(question->default_button, QMessageBox::No);
    EXPECT_EQ(rows_where(f.firm.ledgerFolder(), QStringLiteral("1 = 1")), 10);
    EXPECT_FALSE(QFile::exists(f.firm.ledgerFolder() + QStringLiteral("/Uc_prac.db")));
}

TEST(StockTruncationWindow, RemovesFromTheCursorAfterTheQuestion) {
    ServiceFixture f({QStringLiteral("uc"), QStringLiteral("za")});
    const QString stock_folder = f.firm.moduleFolder(QStringLiteral("Zudodo"));
    {
        store::Database db(stock_folder);
        db.createTable(stock::cards_table_def());
        db.createTable(stock::movements_table_def());
        db.insert(stock::cards_table, {{"sklad", 1}, {"mat_sk", 1}, {"Nomenklatura", "A"}, {"mnozstvi", 5.0}, {"Kcs_celkem", 500.0}});
        db.insert(stock::movements_table, {{"sklad", 1}, {"mat_sk", 1}, {"Nomenklatura", "A"}, {"mnozstvi", 10.0}, {"celkem_Kc", 1000.0}});
        db.insert(stock::movements_table, {{"sklad", 1}, {"mat_sk", 1}, {"Nomenklatura", "A"}, {"mnozstvi", -5.0}, {"celkem_Kc", -500.0}});
    }
    service_session().select_tab(3);
    StockTruncationWindow window;
    window.show();
    auto* start = child<QPushButton>(window, "Button2");
    auto refused = answer_next_box(QMessageBox::No);
    start->click();
    EXPECT_EQ(refused->text, QStringLiteral("Opravdu chcete vypustit věty? Máte udělánu zálohu dat?"));
    EXPECT_EQ(refused->default_button, QMessageBox::No);
    store::Database db(stock_folder);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Pohyby")).toInt(), 2);
    answer_next_box(QMessageBox::Yes);
    start->click();  // the cursor stands on the last movement
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Pohyby")).toInt(), 1);
    EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("SELECT mnozstvi FROM cenik")).toDouble(), 10.0);
    EXPECT_DOUBLE_EQ(db.scalar(QStringLiteral("SELECT Kcs_celkem FROM cenik")).toDouble(), 1000.0);
}
