/*
 * Drives the windows for received invoices without a user: one case enters an invoice and looks
 * for it in the book's grid, the other runs the accounting check over a stored row. Both start
 * with an InvoicingInstall and a main window, whose session the tested windows share, so those two
 * must be created first and outlive them. Widgets are found by object name, which ties the tests
 * to the names set in the windows.
 */
#include "invoicing/main_window/invoicing_main_window.h"
#include "invoicing/windows/received/accounting_check_window.h"
#include "invoicing/windows/received/book_grid.h"
#include "invoicing/windows/received/book_window.h"
#include "invoicing/windows/received/received_record_window.h"
#include "invoicing_install.h"
#include "received_book_fixture.h"
#include "support/test_scope.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::invoicing;

namespace {

// setText does not emit editingFinished, so the signal is sent by hand for the window to react as
// it does when a user leaves the field. A failed ASSERT_NE leaves only this helper; the test
// itself goes on.
void type(QWidget* window, const char* name, const QString& text) {
    auto* edit = window->findChild<QLineEdit*>(name);
    ASSERT_NE(edit, nullptr) << name;
    edit->setText(text);
    emit edit->editingFinished();
}

} // namespace

TEST(ReceivedWindows, AnInvoiceEnteredInTheRecordWindowLandsInTheBook) {
    test::InvoicingInstall install;
    InvoicingMainWindow main(install.programPath());
    BookWindow book(main.session());
    book.open_book(1, main.firmLabelText());
    EXPECT_EQ(book.windowTitle(), "Kniha došlých faktur č. 1 - " + main.firmLabelText());
    EXPECT_FALSE(book.findChild<QPushButton*>("btUpravit")->isEnabled());

    QStringList first_messages;
    bool save_enabled_before = true;
    QString typed_number, hint_text;
    // Must be set up before book.add, which returns only once the record window is closed; the
    // timer fires in that window's event loop. Results go to variables outside, to be checked
    // after add returns.
    QTimer::singleShot(0, morvel::test::test_scope(), [&] {
        ReceivedRecordWindow* record = book.record();
        first_messages = record->messages();
        save_enabled_before = record->findChild<QPushButton*>("btUlozit")->isEnabled();
        type(record, "edRok", "2026");
        // The supplier's number with letters: the field says why they do not go in.
        auto* number = record->findChild<QLineEdit*>("edFaktura");
        number->setFocus();
        // Real key presses, because the refusal of single characters is what is tested: of
        // FV2026/117 the digits 2026117 remain.
        QTest::keyClicks(number, QStringLiteral("FV2026/117"));
        typed_number = number->text();
        if (auto* hint = record->findChild<QLabel*>("fieldHint"); hint && hint->isVisible()) hint_text = hint->text();
        type(record, "edFaktura", "555");
        type(record, "edCastka", "1210,00");
        type(record, "edAdr1", "Osiva Haná a.s.");
        type(record, "edUcet", "1234562");
        type(record, "edKodBanky", "800");
        type(record, "edKS", "308");
        type(record, "edDatum1", "1.3.2026");
        type(record, "edKc1", "210");
        record->findChild<QPushButton*>("btUlozit")->click();
        // If the save was refused, the window is still open. Closing it lets add return, so the
        // test fails on its checks instead of hanging.
        if (record->isVisible()) record->reject();
    });
    book.add(false);
    EXPECT_EQ(typed_number, "2026117");
    EXPECT_EQ(hint_text, QStringLiteral("Pole má jen číslice."));
    EXPECT_FALSE(save_enabled_before);
    EXPECT_TRUE(first_messages.contains("(1) Chybně zadaný rok.")) << first_messages.join('\n').toStdString();
    ASSERT_EQ(book.grid()->rowCount(), 1);
    const store::Record row = book.grid()->rows().first();
    EXPECT_EQ(row.text("Variabilni"), "555");  // taken from the invoice number
    EXPECT_EQ(row.text("Zapl1_datum"), "1.3.2026");
    // 1210 invoiced less 210 paid in the first slot.
    EXPECT_DOUBLE_EQ(row.number("Zbyva"), 1000);
    EXPECT_EQ(row.integer("Por_cislo"), 1);
    EXPECT_TRUE(book.findChild<QPushButton*>("btUpravit")->isEnabled());
}

TEST(ReceivedWindows, TheCheckShowsItsThreePagesWithCounts) {
    test::InvoicingInstall install;
    InvoicingMainWindow main(install.programPath());
    // The row is posted in month 3, the month typed below, and the test writes no ledger entry to
    // pair it with, so it belongs on the second page.
    test::book_row(*main.session().db, 1,
                   {{"Rok", 2026}, {"Por_cislo", 1}, {"Cfa", 9.0}, {"Mesic_zuctovani", 3}, {"Fakturovano", 40.0}});
    AccountingCheckWindow check(main.session());
    check.prepare();
    EXPECT_TRUE(check.pages()->isHidden());
    type(&check, "edMesic", "3");
    check.run_check();
    EXPECT_FALSE(check.pages()->isHidden());
    EXPECT_EQ(check.pages()->tabText(0), "Spárované (0x)");
    EXPECT_EQ(check.pages()->tabText(1), "Nepárované (1x)");
    EXPECT_EQ(check.list(1)->count(), 1);
}
