#include "invoicing/core/control/issued_invoice_record.h"
#include "invoicing/core/issued/invoice_archive.h"
#include "invoicing/core/issued/invoice_archive_browser.h"
#include "invoicing/main_window/invoicing_main_window.h"
#include "invoicing/windows/issued/issued_invoice_window.h"
#include "invoicing_install.h"
#include "shared/ui_helpers.h"
#include "shared/widgets/print_preview_window.h"
#include "typed_invoice.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::invoicing;

TEST(IssuedInvoiceWindow, ConfirmedPreviewArchivesAndAdvancesTheNumberOnDisk) {
    test::InvoicingInstall install;
    InvoicingMainWindow main(install.programPath());
    IssuedInvoiceWindow window(main.session(), &main);
    window.showInvoice(test::typed_invoice(QStringLiteral("2026015"), 3));
    window.findChild<QComboBox*>("ComboBox3")->setCurrentIndex(1);  // neúčtovat
    window.findChild<QComboBox*>("ComboBox4")->setCurrentIndex(0);  // archivovat
    EXPECT_EQ(window.check(), QStringList{});
    bool previewed = false;
    window.previewRunner = [&](PrintPreviewWindow& preview) {
        previewed = true;
        test::await_laid_out(preview);
        preview.close();
    };
    window.findChild<QPushButton*>("Button7")->click();
    EXPECT_TRUE(previewed);
    EXPECT_TRUE(QFile::exists(pages_pdf_path(install.invoicingFolder(), "2026015")));
    EXPECT_TRUE(QFile::exists(data_file_path(install.invoicingFolder(), "2026015")));
    EXPECT_EQ(window.findChild<QLineEdit*>("Edit1")->text(), "2026016");
    EXPECT_EQ(window.invoice().address[0], "");  // emptied for the next invoice
    const IssuedInvoiceRecord onDisk = IssuedInvoiceRecord::load(install.invoicingFolder() + "/rid_fa_z.idx");
    EXPECT_EQ(onDisk.next_number, "2026016");

    // Loading it back from the data archive.
    window.findChild<QLineEdit*>("Edit28")->setText("2026015");
    window.findChild<QPushButton*>("Button8")->click();
    EXPECT_EQ(window.invoice().number, "2026015");
    EXPECT_EQ(window.invoice().address[0], "Pekárna U Mlýna");
    EXPECT_EQ(window.invoice().lines[0][ColAmount], "125");
}

TEST(IssuedInvoiceWindow, StornoInThePreviewLeavesTheEntriesAndWritesNothing) {
    test::InvoicingInstall install;
    InvoicingMainWindow main(install.programPath());
    IssuedInvoiceWindow window(main.session(), &main);
    window.showInvoice(test::typed_invoice(QStringLiteral("2026015"), 3));
    window.previewRunner = [](PrintPreviewWindow& preview) {
        test::await_laid_out(preview);
        preview.findChild<QAbstractButton*>("btStorno")->click();
    };
    window.findChild<QPushButton*>("Button7")->click();
    EXPECT_FALSE(QFile::exists(data_file_path(install.invoicingFolder(), "2026015")));
    EXPECT_EQ(window.invoice().number, "2026015");
    EXPECT_TRUE(window.findChild<QPushButton*>("Button7")->isEnabled());
    window.findChild<QLineEdit*>("Edit1")->clear();
    EXPECT_EQ(window.check(), QStringList{"Není zadané číslo faktury."});
    EXPECT_FALSE(window.findChild<QPushButton*>("Button7")->isEnabled());
}

TEST(IssuedInvoiceWindow, KeysGoFromTheNumberToTheCustomerAndOnThroughTheItemCells) {
    test::InvoicingInstall install;
    InvoicingMainWindow main(install.programPath());
    IssuedInvoiceWindow window(main.session(), &main);
    window.showInvoice(test::typed_invoice(QStringLiteral("2026015"), 3));
    test::show_active(&window);
    auto* kind = window.findChild<QComboBox*>("scTypVuradur");
    const int kind_before = kind->currentIndex();
    auto* number = window.findChild<QLineEdit*>("Edit1");
    number->setFocus();
    QTest::keyClick(number, Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), "12");
    EXPECT_EQ(window.findChild<QLineEdit*>("Edit6")->text(), "12");  // the customer, not the kind
    EXPECT_EQ(kind->currentIndex(), kind_before);

    // In the item grid Enter takes the typed text and moves to the next cell, never overwriting it.
    window.findChild<QTabWidget*>("PageControl1")->setCurrentIndex(1);
    auto* items = window.findChild<QTableWidget*>("grPolozky");
    items->setFocus();
    items->setCurrentCell(1, 0);
    for (const QString typed : {"Cukr", "kg"}) {
        // Each key to the focus, as the keyboard sends it: the first opens the cell's editor.
        for (QChar c : typed) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    EXPECT_EQ(items->item(1, 0)->text(), "Cukr");
    EXPECT_EQ(items->item(1, 1)->text(), "kg");
    EXPECT_EQ(items->currentRow(), 1);
    EXPECT_EQ(items->currentColumn(), 2);
}

TEST(InvoiceArchiveBrowser, DeleteAsksByNumberOrRunTimeAndRemovesBothFiles) {
    EXPECT_EQ(delete_question("FA     2026015.pdf"), "Opravdu chcete vymazat v archivu fakturu číslo 2026015 ?");
    EXPECT_EQ(delete_question("26_03_12_14_05.pdf"),
              "Opravdu chcete vymazat v archivu fakturaci ze dne 12.03.2026, 14 hod.05 min. ?");
    test::InvoicingInstall install;
    const QString folder = install.invoicingFolder();
    QDir().mkpath(pages_folder(folder));
    QDir().mkpath(data_folder(folder));
    QFile(pages_pdf_path(folder, "7")).open(QIODevice::WriteOnly);
    QFile(data_file_path(folder, "7")).open(QIODevice::WriteOnly);
    QFile(pages_pdf_path(folder, "8")).open(QIODevice::WriteOnly);
    EXPECT_EQ(archived_files(folder), (QStringList{"FA           7.pdf", "FA           8.pdf"}));
    EXPECT_TRUE(delete_archived(folder, "FA           7.pdf"));
    EXPECT_FALSE(QFile::exists(data_file_path(folder, "7")));
    EXPECT_EQ(archived_files(folder), QStringList{"FA           8.pdf"});
}
