#include "invoicing/core/code_lists/invoicing_code_lists.h"
#include "invoicing/core/posting/journal_transfer.h"
#include "invoicing/main_window/invoicing_main_window.h"
#include "invoicing/windows/code_list_viewer.h"
#include "invoicing/windows/posting_dialog.h"
#include "invoicing_install.h"
#include "shared/widgets/grid_helpers/entry_grid.h"
#include "platform/store/database.h"
#include "shared/ui_helpers.h"
#include "support/checkout_paths.h"
#include "support/preview_text.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::invoicing;

namespace {

void add_account(store::Database& db, int su, int au) {
    QVariantHash row{{"Su", su}, {"Au", au}, {"Nazev", QStringLiteral("Účet %1").arg(su)}, {"Stod", -1}, {"Stdo", -1}};
    for (int i = 1; i <= 10; ++i) row.insert(QStringLiteral("St%1").arg(i), i == 1 ? 0 : -1);
    db.insert("Osnova", row);
}

struct DialogFixture {
    test::InvoicingInstall install;
    InvoicingMainWindow window{install.programPath()};
    PostingDialog* dialog = nullptr;
    EntryGrid* grid = nullptr;

    DialogFixture() {
        store::Database& db = window.session().ledger.database();
        for (auto [su, au] : {std::pair{311, 0}, {343, 21}, {343, 12}, {343, 0}, {604, 0}}) add_account(db, su, au);
        QVariantHash output{{"Vykon", 100}, {"Text", "Zboží"}, {"St1", 0}, {"Stod", -1}, {"Stdo", -1}};
        for (int i = 2; i <= 10; ++i) output.insert(QStringLiteral("St%1").arg(i), -1);
        db.insert("Vykony", output);
        load_code_lists(window.session().ledger);
        window.session().issued.document_number = "41";
        dialog = new PostingDialog(window.session(), &window);
        InvoiceParty party;
        party.taxableSupply = party.issued = party.due = DateValue::fromYmd(2026, 3, 15);
        dialog->prepare("2026007", party, false);
        grid = dialog->findChild<EntryGrid*>("StringGrid1");
        dialog->findChild<QComboBox*>("ComboBox1")->setCurrentIndex(2);
        dialog->findChild<QComboBox*>("scKHSekce")->setCurrentIndex(4);
    }
    void line(int n, std::initializer_list<const char*> cells) {
        int c = 1;
        for (const char* cell : cells) grid->setCell(n, c++, QString::fromUtf8(cell));
    }
    QPushButton* save() { return dialog->findChild<QPushButton*>("btUlozit"); }
};

} // namespace

TEST(PostingDialog, RefusesAnAccountMissingFromTheChart) {
    DialogFixture f;
    // The template of the control record stands on lines 1-4; the blocked cells cannot be typed.
    EXPECT_EQ(f.grid->cell(1, 2), "311");
    EXPECT_EQ(f.grid->cell(2, 7), "21");
    EXPECT_EQ(f.grid->cell(1, 11), "2026007");
    EXPECT_FALSE(f.grid->item(0, 0)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(f.grid->item(5, 0)->flags() & Qt::ItemIsEditable);

    f.line(1, {"1210"});
    f.line(2, {"210"});
    f.line(6, {"1000", "", "", "", "", "605", "", "", "100", "Tržba"});
    const QStringList errors = f.dialog->check();
    EXPECT_TRUE(errors.contains("ř.6: Účet DAL není v osnově.")) << errors.join('\n').toStdString();
    EXPECT_FALSE(f.save()->isEnabled());
    EXPECT_GT(f.dialog->findChild<QListWidget*>("ListBox1")->count(), 0);
}

TEST(PostingDialog, SavingWritesTheRowsKeepsTheAccountsAndAdvancesTheDocument) {
    DialogFixture f;
    f.line(1, {"1210"});
    f.line(2, {"210"});
    f.line(6, {"1000", "", "", "", "", "604", "", "", "100", "Tržba"});
    ASSERT_EQ(f.dialog->check(), QStringList{});
    ASSERT_TRUE(f.save()->isEnabled());
    f.save()->click();
    EXPECT_TRUE(f.dialog->saved());
    EXPECT_EQ(provisional_journal_rows(f.install.invoicingFolder()), 3);
    EXPECT_EQ(f.window.session().issued.posting_template[5][4], "604");
    EXPECT_EQ(f.grid->cell(1, 1), "");  // amounts cleared for the next invoice
    EXPECT_EQ(f.grid->cell(6, 6), "604");
    store::Database db(f.install.invoicingFolder());
    EXPECT_EQ(db.scalar("SELECT SUM(Kcs_MD) - SUM(Kcs_Dal) FROM Uctovano").toDouble(), 0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Uctovano WHERE Mesic_zuctovani = 3 AND Doklad = 41").toInt(), 3);
}

TEST(PostingDialog, ADocumentNumberTheMonthHoldsForAnotherDocumentIsAskedAbout) {
    DialogFixture f;
    // The month's wages went to the ledger as document 41, the number the control record offers.
    store::Database& ledger = f.window.session().ledger.database();
    ledger.insert("Uctovano", {{"Rok_zuctovani", 2026}, {"Mesic_zuctovani", 3}, {"Doklad", 41}, {"Su", 521},
                               {"Kcs_MD", 1000.0}, {"Puvod", "mzdy 101"}});
    f.line(1, {"1210"});
    f.line(2, {"210"});
    f.line(6, {"1000", "", "", "", "", "604", "", "", "100", "Tržba"});
    ASSERT_EQ(f.dialog->check(), QStringList{});
    f.install.answer = false;
    f.save()->click();
    ASSERT_EQ(f.install.asked.size(), 1);
    EXPECT_TRUE(f.install.asked[0].startsWith("Účetní doklad č. 41 už v měsíci březen 2026 je (mzdy 101)."))
        << f.install.asked[0].toStdString();
    EXPECT_FALSE(f.dialog->saved());
    EXPECT_FALSE(provisional_journal_exists(f.install.invoicingFolder()));
    f.install.answer = true;  // the user may go on
    f.save()->click();
    EXPECT_TRUE(f.dialog->saved());
    EXPECT_EQ(provisional_journal_rows(f.install.invoicingFolder()), 3);
}

// A supply outside the control statement (an intra-EU supply of goods, an export) carries no VAT on
// the panel and belongs to no section; a domestic supply with its VAT code still needs one.
TEST(PostingDialog, OnlyASupplyWithAVatCodeNeedsAControlStatementSection) {
    DialogFixture f;
    f.dialog->findChild<QComboBox*>("scKHSekce")->setCurrentIndex(0);
    f.line(1, {"1000"});
    f.line(6, {"1000", "", "", "", "", "604", "", "", "100", "Dodání do EU"});
    ASSERT_EQ(f.dialog->check(), QStringList{});
    f.save()->click();
    ASSERT_TRUE(f.dialog->saved());
    store::Database db(f.install.invoicingFolder());
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Uctovano").toInt(), 2);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Uctovano WHERE COALESCE(KH_SEKCE, '') <> ''").toInt(), 0);

    DialogFixture domestic;
    domestic.dialog->findChild<QComboBox*>("scKHSekce")->setCurrentIndex(0);
    domestic.line(1, {"1210"});
    domestic.line(2, {"210"});
    domestic.line(6, {"1000", "", "", "", "", "604", "", "", "100", "Tržba"});
    domestic.dialog->findChild<QLineEdit*>("Edit10")->setText("2026007");
    domestic.dialog->findChild<QLineEdit*>("scKod1")->setText("1");
    domestic.dialog->findChild<QLineEdit*>("Edit14")->setText("210");
    domestic.dialog->findChild<QLineEdit*>("Edit15")->setText("1000");
    EXPECT_EQ(domestic.dialog->check(), QStringList{"Není vybrána sekce kontrolního hlášení."});
    EXPECT_FALSE(domestic.save()->isEnabled());
    domestic.dialog->findChild<QComboBox*>("scKHSekce")->setCurrentIndex(
        int(control_statement_sections().indexOf("A.4.")));
    EXPECT_EQ(domestic.dialog->check(), QStringList{});
}

// The filled sheet is looked over by keys: the arrows move among closed cells, typing replaces a
// cell, F2 amends it, Tab and Shift+Tab go on to the panel and back to the header.
TEST(PostingDialog, TheGridIsWalkedByKeysWithoutChangingAnAmountUnasked) {
    DialogFixture f;
    test::show_active(f.dialog);
    f.line(6, {"230000", "", "", "", "", "604", "", "", "100", "Tržba"});
    EXPECT_EQ(f.grid->shownText(6, 1), QString::fromUtf8("230 000,00"));
    const auto key = [](int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(k), m);
    };
    const auto type = [](const char* text) {
        for (const char* c = text; *c; ++c) QTest::keyClick(QApplication::focusWidget(), *c);
    };
    f.grid->setFocus();
    f.grid->goTo(1, 1);
    for (int i = 0; i < 5; ++i) key(Qt::Key_Down);
    for (int i = 0; i < 5; ++i) key(Qt::Key_Right);
    type("601");
    key(Qt::Key_Return);
    EXPECT_EQ(f.grid->cell(6, 1), "230000") << "the amount stays as it was";
    EXPECT_EQ(f.grid->cell(6, 6), "601");
    EXPECT_EQ(f.grid->line(), 6);
    EXPECT_EQ(f.grid->column(), 7);

    f.grid->goTo(6, 1);
    type("5");
    key(Qt::Key_Return);
    EXPECT_EQ(f.grid->cell(6, 1), "5") << "a digit typed into the amount replaces it";
    f.grid->goTo(6, 1);
    key(Qt::Key_F2);
    type("0.5");
    key(Qt::Key_Return);
    EXPECT_EQ(f.grid->cell(6, 1), "50,5") << "F2 amends, a point is the decimal comma";

    f.grid->goTo(6, 1);
    type("7");  // an open cell is left by Tab too, and keeps what was typed
    key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.dialog->findChild<QLineEdit*>("Edit10"));
    EXPECT_EQ(f.grid->cell(6, 1), "7");
    f.grid->setFocus();
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), f.dialog->findChild<QWidget*>("scSmazat"));
}

TEST(PostingDialog, SavingAfterTheFirmWasClosedWritesNothingAndDoesNotCrash) {
    DialogFixture f;
    f.line(1, {"1210"});
    f.line(2, {"210"});
    f.line(6, {"1000", "", "", "", "", "604", "", "", "100", "Tržba"});
    ASSERT_EQ(f.dialog->check(), QStringList{});
    f.window.session().close();  // the firm closed under the open dialog
    f.save()->click();
    EXPECT_FALSE(f.dialog->saved());
    EXPECT_EQ(f.install.warned, QStringList{"Firma není otevřená, doklad nelze uložit."});
    EXPECT_FALSE(provisional_journal_exists(f.install.invoicingFolder()));
}

TEST(PostingDialog, AFilledSheetShowsWholeWhateverTheLastInvoiceChose) {
    DialogFixture f;  // the last invoice went to March, section A.4.
    PostingSheet sheet = f.dialog->sheet();
    sheet.month = 1;
    sheet.section = int(control_statement_sections().indexOf("B.1."));
    sheet.vatDocument = "777";
    f.dialog->showFilledSheet(sheet);
    EXPECT_EQ(f.dialog->sheet().month, 1);
    EXPECT_EQ(f.dialog->sheet().section, sheet.section);
    EXPECT_EQ(f.dialog->sheet().vatDocument, "777");
    EXPECT_EQ(f.dialog->findChild<QComboBox*>("scKHSekce")->currentText(), "B.1.");
}

// The chart viewer's "Náhled" prints the accounts as filtered through the chart's template and
// returns to the row it stood on.
TEST(ChartViewer, PreviewPrintsTheFilteredAccountsAndKeepsTheRow) {
    DialogFixture f;
    ASSERT_TRUE(QFile::copy(test::shipped_data("sablony/uc_uctovy_osnova.mrt"),
                            f.install.firm.templatesFolder() + "/uc_uctovy_osnova.mrt"));
    QString printed;
    int rowAfter = -1;
    QTimer::singleShot(0, &f.window, [&] {
        auto* viewer = f.window.findChild<QDialog*>("TForm156");
        ASSERT_TRUE(viewer);
        auto* grid = viewer->findChild<QTableWidget*>("DBGrid1");
        auto* su = viewer->findChild<QLineEdit*>("edSU");
        su->setFocus();
        QTest::keyClicks(su, "3");
        auto* run = viewer->findChild<QPushButton*>("btFiltrovat");
        run->setFocus();
        QTest::keyClick(run, Qt::Key_Space);
        ASSERT_EQ(grid->rowCount(), 4);
        grid->setCurrentCell(2, 0);
        auto* preview = viewer->findChild<QPushButton*>("btNahled");
        preview->setFocus();
        printed = test::preview_text_of([&] { QTest::keyClick(preview, Qt::Key_Space); });
        rowAfter = grid->currentRow();
        viewer->reject();
    });
    show_chart_viewer(&f.window, f.window.session());
    EXPECT_TRUE(printed.contains("Účet 311")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("rok 2026")) << printed.toStdString();
    EXPECT_FALSE(printed.contains("Účet 604")) << printed.toStdString();
    EXPECT_EQ(rowAfter, 2);
}
