#include "invoicing/core/control/issued_invoice_record.h"
#include "invoicing/core/posting/journal_transfer.h"
#include "invoicing/core/posting/provisional_posting.h"
#include "invoicing/main_window/invoicing_main_window.h"
#include "invoicing_install.h"
#include "support/firm_list_keys.h"
#include "platform/store/database.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::invoicing;

namespace {

QString label(InvoicingMainWindow& w, const char* name) { return w.findChild<QLabel*>(name)->text(); }

} // namespace

TEST(InvoicingMainWindow, OpensTheFirmOfMorvelIniAndWritesTheControlRecordAtClose) {
    test::InvoicingInstall install;
    {
        InvoicingMainWindow w(install.programPath());
        EXPECT_EQ(w.objectName(), "TForm1");
        EXPECT_EQ(label(w, "lbModul"), "Faktury");
        EXPECT_EQ(w.firmLabelText(), "Zkušební firma s.r.o.  |  2026  |  FIRMA26");
        EXPECT_EQ(label(w, "lbUcetnictvi"), "Účetnictví se vede na tomto počítači ");
        EXPECT_FALSE(w.endRequested());
        EXPECT_TRUE(install.warned.isEmpty()) << install.warned.join('\n').toStdString();
        EXPECT_TRUE(install.asked.isEmpty()) << install.asked.join('\n').toStdString();
        for (const char* table : {"Banka", "Odb_mist", "FNesPol"})
            EXPECT_TRUE(w.session().db->tableExists(table)) << table;
        // The template follows the ledger's accounts and the firm's rates.
        const PostingTemplate& t = w.session().issued.posting_template;
        EXPECT_EQ(t[0][0], "311");
        EXPECT_EQ(t[2][4], "343");
        EXPECT_EQ(t[2][5], "12");
        w.close();
    }
    const IssuedInvoiceRecord written = IssuedInvoiceRecord::load(install.invoicingFolder() + "/rid_fa_z.idx");
    EXPECT_EQ(written.drive, "C");
    EXPECT_EQ(written.posting_template[1][5], "21");
}

TEST(InvoicingMainWindow, WithoutAFirmActionsAskForOne) {
    for (const QString& named : {QString(), QStringLiteral("../FIRMA26"), QStringLiteral("NEEXISTUJE26")}) {
        test::InvoicingInstall install(named);
        InvoicingMainWindow w(install.programPath());
        EXPECT_EQ(w.firmLabelText(), "Vyber firmu --->") << named.toStdString();
        w.findChild<QAction*>("acFakturace")->trigger();
        EXPECT_EQ(install.told, QStringList{"Nejdříve vyberte firmu."});
        EXPECT_FALSE(QFileInfo::exists(install.invoicingFolder() + "/rid_fa_z.idx"));
    }
}

TEST(InvoicingMainWindow, MissingLedgerFilesAreListedInOneMessageAndEndTheProgram) {
    test::InvoicingInstall install;
    QFile::remove(install.firm.ledgerFolder() + "/rid_ucet.idx");
    QFile::remove(install.firm.ledgerFolder() + "/Texty.db");
    InvoicingMainWindow w(install.programPath());
    EXPECT_TRUE(w.endRequested());
    ASSERT_EQ(install.told.size(), 1);
    EXPECT_TRUE(install.told[0].endsWith(" nebyly nalezeny soubory pro účetnictví:\n- \"RID_UCET.IDX\"\n- "
                                         "\"TEXTY.DB\"\n\nVe zpracování nelze pokračovat."))
        << install.told[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(install.invoicingFolder() + "/rid_fa_z.idx"));
}

TEST(InvoicingMainWindow, ClosingOffersTheTransferAndYesMovesTheRows) {
    for (const bool yes : {false, true}) {
        test::InvoicingInstall install;
        install.answer = yes;
        {
            InvoicingMainWindow w(install.programPath());
            append_provisional_rows(install.invoicingFolder(),
                                    {{{"Mesic_zuctovani", 3}, {"Su", 311}, {"Kcs_MD", 100.0}, {"Doklad", 5}},
                                     {{"Mesic_zuctovani", 3}, {"Su", 604}, {"Kcs_Dal", 100.0}, {"Doklad", 5}}});
            w.refreshWaitingCount();
            EXPECT_EQ(label(w, "lbCekaNaZuctovani"), "Nepřevedených faktur do účetnictví: 2");
            w.close();
        }
        EXPECT_EQ(install.asked, QStringList{"Zúčtované položky převést do účetnictví?"});
        EXPECT_EQ(provisional_journal_exists(install.invoicingFolder()), !yes);
        const int posted = store::Database(install.firm.ledgerFolder()).scalar("SELECT COUNT(*) FROM Uctovano").toInt();
        EXPECT_EQ(posted, yes ? 2 : 0);
    }
}

TEST(InvoicingMainWindow, AControlRecordThatCannotBeWrittenStillLetsTheRowsReachTheLedger) {
    test::InvoicingInstall install;
    install.answer = true;
    {
        InvoicingMainWindow w(install.programPath());
        append_provisional_rows(install.invoicingFolder(),
                                {{{"Mesic_zuctovani", 3}, {"Su", 311}, {"Kcs_MD", 100.0}, {"Doklad", 5}},
                                 {{"Mesic_zuctovani", 3}, {"Su", 604}, {"Kcs_Dal", 100.0}, {"Doklad", 5}}});
        install.temp.write("data/FIRMA26/Vuradur/rid_fa_z.idx", "poškozený");
        w.close();
    }
    ASSERT_EQ(install.warned.size(), 1);
    EXPECT_TRUE(install.warned[0].contains("rid_fa_z.idx")) << install.warned[0].toStdString();
    EXPECT_FALSE(provisional_journal_exists(install.invoicingFolder()));
    EXPECT_EQ(store::Database(install.firm.ledgerFolder()).scalar("SELECT COUNT(*) FROM Uctovano").toInt(), 2);
}

TEST(InvoicingMainWindow, EscInTheFirmListLeavesTheListNotTheProgram) {
    test::InvoicingInstall install;
    InvoicingMainWindow w(install.programPath());
    test::expect_esc_leaves_firm_list(w);
    EXPECT_EQ(w.firmLabelText(), "Vyber firmu --->");
}
