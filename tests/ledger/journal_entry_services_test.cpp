// The entry's services driven as a user does: the cash voucher, paying an open invoice, picking
// from the received-invoice book and delivery notes.
#include "code_list_support.h"
#include "entry_window_fixture.h"
#include "ledger/core/cash/cash_voucher_table.h"
#include "ledger/core/entry/invoice_book.h"
#include "ledger/core/tables/invoice_book_table.h"
#include "ledger/windows/list_grid.h"
#include "support/test_scope.h"
#include "support/preview_text.h"

#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::ledger;
using morvel::test::EntryWindowFixture;

namespace {

template <typename W> W* in(QWidget* window, const char* name) {
    return window->findChild<W*>(QString::fromLatin1(name));
}

void click(QWidget* window, const char* button) {
    in<QPushButton>(window, button)->click();
}

void choose_march(EntryWindowFixture& f, const QString& document) {
    f.child<QLineEdit>("Edit1")->setText(document);
    auto* period = f.child<QComboBox>("scUcetniObdobi");
    period->setCurrentIndex(3);
    emit period->activated(3);
}

// Answers the message boxes that come up one after another, in order, keeping their texts.
void answer_boxes(QList<QMessageBox::StandardButton> buttons, QStringList& texts) {
    auto left = std::make_shared<QList<QMessageBox::StandardButton>>(std::move(buttons));
    auto poll = std::make_shared<std::function<void(int)>>();
    *poll = [left, poll, &texts](int tries) {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible() && !box->property("answered").toBool()) {
                box->setProperty("answered", true);
                texts << box->text();
                const QMessageBox::StandardButton b = left->takeFirst();
                if (QAbstractButton* press = box->button(b)) press->click();
                else box->accept();
                break;
            }
        if (!left->isEmpty() && tries > 0) QTimer::singleShot(10, morvel::test::test_scope(), [poll, tries] { (*poll)(tries - 1); });
    };
    QTimer::singleShot(0, morvel::test::test_scope(), [poll] { (*poll)(500); });
}

} // namespace

TEST(JournalEntryServices, CashVoucherOfTheDocumentIsStoredWithItsAmountInWords) {
    EntryWindowFixture f;
    choose_march(f, "17");
    const QStringList cells{"1250,5", "211", "", "", "", "602", "", "", "7", "tržba za seno"};
    for (int c = 0; c < cells.size(); ++c)
        f.grid()->setCell(1, c + 1, cells[c]);
    f.window->runChecks();
    ASSERT_TRUE(f.child<QPushButton>("btPokladniDoklad")->isEnabled());
    bool panel_hidden = false;
    QString heading, words;
    test::when_modal("TForm123", [&](QWidget* w) {
        panel_hidden = !f.child<QWidget>("pnTlacitka")->isVisible();
        heading = in<QLabel>(w, "lbNadpis")->text();
        words = in<QLineEdit>(w, "edSlovy")->text();
        in<QLineEdit>(w, "edJmeno")->setText("Jan Novák");
        in<QLineEdit>(w, "edKde")->setText("V Lhotě dne 3.3.2026");
        click(w, "btUlozit");
    });
    click(f.window.get(), "btPokladniDoklad");
    EXPECT_TRUE(panel_hidden);
    EXPECT_TRUE(f.child<QWidget>("pnTlacitka")->isVisible());
    EXPECT_EQ(heading, QStringLiteral("TISK  PŘÍJMOVÉHO  POKLADNÍHO  DOKLADU"));
    EXPECT_EQ(words, QStringLiteral("jedentisícdvěstapadesátkorun padesáthaléřů"));
    const QList<StoredVoucher> stored = cash_vouchers(f.db, 0);
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].voucher.kind, CashVoucher::Receipt);
    EXPECT_EQ(stored[0].voucher.number, QStringLiteral("17"));
    EXPECT_EQ(stored[0].amount, QStringLiteral("1 250,50 "));
    EXPECT_EQ(stored[0].voucher.in_words, words);
    EXPECT_EQ(stored[0].voucher.purpose, QStringLiteral("tržba za seno"));
}

TEST(JournalEntryServices, VoucherLeftWithYesAndNoPurposeStaysOpenAndWithNoStoresNothing) {
    EntryWindowFixture f;
    choose_march(f, "18");
    const QStringList cells{"100", "501", "", "", "7", "211"};
    for (int c = 0; c < cells.size(); ++c)
        f.grid()->setCell(1, c + 1, cells[c]);
    f.window->runChecks();
    ASSERT_TRUE(f.child<QPushButton>("btPokladniDoklad")->isEnabled());
    QStringList boxes;
    bool still_open = false;
    test::when_modal("TForm123", [&](QWidget* w) {
        in<QLineEdit>(w, "edJmeno")->setText("Jan Novák");
        in<QLineEdit>(w, "edKde")->setText("V Lhotě dne 3.3.2026");
        in<QLineEdit>(w, "edUcel")->clear();
        // "Zapsat větu do pokladny?" Yes, then the check's message; then No closes without writing.
        answer_boxes({QMessageBox::Yes, QMessageBox::Ok}, boxes);
        click(w, "btZpet");
        still_open = w->isVisible();
        answer_boxes({QMessageBox::No}, boxes);
        click(w, "btZpet");
    });
    click(f.window.get(), "btPokladniDoklad");
    EXPECT_EQ(boxes, QStringList({"Zapsat větu do pokladny?", "Nezadali jste účel platby.", "Zapsat větu do pokladny?"}));
    EXPECT_TRUE(still_open);
    EXPECT_TRUE(cash_vouchers(f.db, 0).isEmpty());
}

TEST(JournalEntryServices, TiskPrintsTheVoucherShownAndAnEmptyRangeSaysSo) {
    EntryWindowFixture f;
    choose_march(f, "19");
    const QStringList cells{"1250,5", "211", "", "", "", "602", "", "", "7", "tržba za seno"};
    for (int c = 0; c < cells.size(); ++c)
        f.grid()->setCell(1, c + 1, cells[c]);
    f.window->runChecks();
    QStringList boxes;
    QString printed;
    test::when_modal("TForm123", [&](QWidget* w) {
        in<QLineEdit>(w, "edJmeno")->setText("Jan Novák");
        in<QLineEdit>(w, "edKde")->setText("V Lhotě dne 3.3.2026");
        // A range that holds no voucher: said, and the window stays.
        in<QLineEdit>(w, "edOd")->setText("500");
        answer_boxes({QMessageBox::Ok}, boxes);
        click(w, "btTisk");
        EXPECT_TRUE(w->isVisible());
        in<QLineEdit>(w, "edOd")->clear();
        click(w, "btTisk");
    });
    click(f.window.get(), "btPokladniDoklad");
    // The preview stays open after the voucher window closed.
    PrintPreviewWindow* preview = nullptr;
    test::wait_until([&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* p = dynamic_cast<PrintPreviewWindow*>(top); p && p->isVisible() && p->rendering_finished()) preview = p;
        return preview != nullptr;
    });
    ASSERT_NE(preview, nullptr);
    for (const auto& inst : preview->document()->instances())
        for (int i = 0; i < int(inst.items.size()); ++i) printed += preview->document()->item_text(inst, i) + '|';
    preview->close();
    EXPECT_EQ(boxes, QStringList({"Pokladní doklady s čísly od 500 do 99999999 nejsou uloženy."}));
    EXPECT_TRUE(printed.contains(QStringLiteral("PŘÍJMOVÝ  POKLADNÍ  DOKLAD  č.  19"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("Jan Novák")));
    EXPECT_TRUE(printed.contains(QStringLiteral("tržba za seno")));
    EXPECT_EQ(cash_vouchers(f.db, 0).size(), 1);  // stored once, by the print
}

TEST(JournalEntryServices, UhraditFillsTheFirstLineAndThePartnerOfTheOpenInvoice) {
    EntryWindowFixture f;
    for (auto [doklad, md, dal] : {std::tuple{5, 0.0, 1000.0}, {9, 400.0, 0.0}})
        f.db.insert(journal_table_name, {{"Rok_zuctovani", 2026}, {"Mesic_zuctovani", 2}, {"Doklad", doklad},
                                         {"Su", 321}, {"Dod_odb", 1205}, {"Cfa", 2026015.0}, {"Kcs_MD", md},
                                         {"Kcs_Dal", dal}, {"A1", "Stavby Novák s.r.o."}, {"A2", "Dlouhá 5"}});
    choose_march(f, "42");
    int listed = -1;
    test::when_modal("TForm72", [&](QWidget* w) {
        test::wait_until([w] { return in<QWidget>(w, "pnFiltr")->isVisible(); });
        in<QRadioButton>(w, "rbVydej")->click();
        listed = in<ListGrid>(w, "DBGrid1")->rowCount();
        click(w, "btUhradit");
    });
    click(f.window.get(), "btUhrady");
    EXPECT_EQ(listed, 1);
    const QStringList expected{"600,00", "321", "0", "0"};
    for (int c = 0; c < expected.size(); ++c)
        EXPECT_EQ(f.grid()->cell(1, c + 1), expected[c]) << c + 1;
    EXPECT_EQ(f.grid()->cell(1, col_text), QStringLiteral("Stavby Novák s.r.o."));
    EXPECT_EQ(f.grid()->cell(1, col_invoice), QStringLiteral("2026015"));
    EXPECT_TRUE(f.child<QWidget>("pnSaldo")->isVisible());
    EXPECT_EQ(f.child<QLineEdit>("Edit2")->text(), QStringLiteral("1205"));
    EXPECT_EQ(f.child<QLineEdit>("Edit4")->text(), QStringLiteral("Dlouhá 5"));
}

TEST(JournalEntryServices, BookRowPickedIntoTheEntryIsMarkedOnlyWhenItsDocumentIsWritten) {
    EntryWindowFixture f;
    f.session.control.invoice_book_link = 4;
    f.window->prepare();
    const QString folder = f.session.invoicingFolder;
    store::Database(folder).createTable(received_invoice_book_def(1));
    BookEntry e;
    e.book = "1";
    e.order = "7";
    e.year = "2026";
    e.invoice = "2026015";
    e.amount = "300";
    e.supplier = "0";
    e.address = {"Stavby Novák s.r.o.", "", "", ""};
    e.su = "321";
    write_book_row(folder, e);
    choose_march(f, "43");
    f.child<QLineEdit>("edKniha")->setText("1");
    const auto pick = [&] {
        test::when_modal("TForm120", [&](QWidget* w) { click(w, "btVybrat"); });
        click(f.window.get(), "btHledej");
    };
    pick();
    EXPECT_EQ(f.grid()->cell(1, col_amount), QStringLiteral("300"));
    EXPECT_EQ(f.grid()->cell(1, col_dal_su), QStringLiteral("321"));
    EXPECT_EQ(f.grid()->cell(1, col_invoice), QStringLiteral("7"));
    const auto mark = [&] { return store::Database(folder).scalar("SELECT Ucetni_doklad FROM Kniha1"); };
    EXPECT_TRUE(mark().isNull() || mark().toInt() == 0);

    // Cleared without writing: the row stays unposted and can be picked again.
    click(f.window.get(), "btSmazat");
    EXPECT_TRUE(mark().isNull() || mark().toInt() == 0);
    choose_march(f, "43");
    pick();
    f.grid()->setCell(1, col_md_su, "501");
    f.grid()->setCell(1, col_md_output, "7");
    f.window->runChecks();
    ASSERT_TRUE(f.window->writeDocument(1)) << f.memo().join('\n').toStdString();
    EXPECT_EQ(mark().toInt(), 43);
}

TEST(JournalEntryServices, DeliveryNoteValueGoesOnTheDebitOfMaterialInTransit) {
    EntryWindowFixture f;
    f.session.control.material_in_transit_account = 111;
    store::Database stock(f.session.stockFolder);
    store::TableBuilder b(QStringLiteral("Pohyby"));
    b.autoInc("Pocitadlo").number("dod_list").number("Celkem_Kc");
    stock.createTable(b.build());
    for (auto [note, value] : {std::pair{37.0, 100.0}, {37.0, 20.25}, {40.0, 5.0}})
        stock.insert("Pohyby", {{"dod_list", note}, {"Celkem_Kc", value}});
    choose_march(f, "44");
    QString number_after_move;
    test::when_modal("TForm53", [&](QWidget* w) {
        click(w, "btSeznam");
        auto* notes = in<ListGrid>(w, "DBGrid2");
        notes->goToRow(0);
        number_after_move = in<QLineEdit>(w, "edDodList")->text();
        click(w, "btPolozky");
        click(w, "btDosadCelkem");
    });
    click(f.window.get(), "btDodListy");
    EXPECT_EQ(number_after_move, QStringLiteral("37"));
    EXPECT_EQ(f.grid()->cell(1, col_amount), QStringLiteral("120,25"));
    EXPECT_EQ(f.grid()->cell(1, col_md_su), QStringLiteral("111"));
}
