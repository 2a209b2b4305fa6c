/*
 * Checks what write_document puts into the journal table Uctovano for a filled-in document, and
 * what stays behind when it refuses or fails. A test takes a fresh EntryFixture, starts from
 * general_document(), fills general lines or the invoice and VAT pages, and passes the document on
 * with the fixture's rules, the year 2026 and a fixed clock. The result is then read from two
 * sides: the WriteOutcome with its status, message, batch and row ids, and the stored rows that
 * journal_rows returns. The order of those rows matters, because the expected tables are compared
 * with them position by position.
 */
#include "journal_entry_fixture.h"
#include "ledger/core/entry/journal_write.h"
#include "ledger/core/documents/accounting_document_print.h"
#include "ledger/core/tables/journal_origins.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::ledger;
using morvel::test::EntryFixture;
using morvel::test::set_line;

namespace {

// A fixed time of writing, so that Datum_Zapisu can be compared exactly. It lies one day after the
// Datum_Zuctovani the rows carry (15 March), so a mix-up of the two dates would show.
DateValue kNow() {
    return DateValue::fromDateTime(QDateTime(QDate(2026, 3, 16), QTime(9, 30)));
}

// The rows of the journal, column name -> value, in counter order.
QList<QVariantHash> journal_rows(store::Database& db) {
    // Rows are keyed by column name, so the checks don't depend on the column order of the table.
    // A key that is no column reads as an invalid QVariant, that is 0, empty or null; spell the
    // keys exactly as the table does.
    QList<QVariantHash> rows;
    store::Query q = db.query(QStringLiteral("SELECT * FROM Uctovano ORDER BY Pocitadlo"));
    while (q.next()) {
        QVariantHash row;
        const QStringList names = q.columnNames();
        for (int i = 0; i < names.size(); ++i)
            row[names[i]] = q.value(i);
        rows << row;
    }
    return rows;
}

} // namespace

TEST(JournalEntryWrite, GeneralLineGivesADebitAndACreditRow) {
    EntryFixture f;
    EntryDocument doc = test::general_document();
    // One line with both accounts gives two rows: 518 with 100 in Kcs_MD and 211 with 100 in
    // Kcs_Dal. The cells 5 and 8 belong to the debit side, so the 211 row has 0 in St and Vykon.
    set_line(doc, 1, {"100", "518", "", "5", "8", "211", "", "", "", "oprava"});
    // No amount and no credit account, but units in the next statement: such a line still gives
    // one row, with 0 in all three amounts. That makes 2 + 1 = 3 rows.
    set_line(doc, 2, {"", "501", "", "", "7", "", "", "", "", "jen jednotky"});
    // Typed with a decimal comma; the row must hold the number 2.5.
    doc.grid.at(2, col_nj1) = "2,5";
    const WriteOutcome out = write_document(f.db, doc, f.rules, 2026, kNow());
    ASSERT_TRUE(out.written()) << out.message.toStdString();
    const QList<QVariantHash> rows = journal_rows(f.db);
    ASSERT_EQ(rows.size(), 3);
    struct Expected {
        int su, st, vykon;
        double md, dal, kcs;
    } const expected[] = {{518, 5, 8, 100, 0, 100}, {211, 0, 0, 0, 100, 100}, {501, 0, 7, 0, 0, 0}};
    for (int i = 0; i < 3; ++i) {
        const QVariantHash& r = rows[i];
        EXPECT_EQ(r["Su"].toInt(), expected[i].su) << i;
        EXPECT_EQ(r["St"].toInt(), expected[i].st) << i;
        EXPECT_EQ(r["Vykon"].toInt(), expected[i].vykon) << i;
        EXPECT_DOUBLE_EQ(r["Kcs_MD"].toDouble(), expected[i].md) << i;
        EXPECT_DOUBLE_EQ(r["Kcs_Dal"].toDouble(), expected[i].dal) << i;
        EXPECT_DOUBLE_EQ(r["Kcs"].toDouble(), expected[i].kcs) << i;
        EXPECT_EQ(r["Puvod"].toString(), origin::manual_entry);
        EXPECT_EQ(r["Davka"].toInt(), 1);
        EXPECT_EQ(r["Doklad"].toInt(), 41);
        EXPECT_EQ(r["Mesic_zuctovani"].toInt(), 3);
        EXPECT_EQ(r["Rok_zuctovani"].toInt(), 2026);
        EXPECT_EQ(r["Datum_Zuctovani"].toDate(), QDate(2026, 3, 15));
        EXPECT_EQ(r["Datum_Zapisu"].toDateTime(), QDateTime(QDate(2026, 3, 16), QTime(9, 30)));
        // The outcome lists the ids in the order of the rows, so row_ids[i] belongs to the i-th
        // row by counter. Printing relies on these ids.
        EXPECT_EQ(out.row_ids[i], r["Pocitadlo"].toLongLong());
    }
    EXPECT_DOUBLE_EQ(rows[2]["Nj1"].toDouble(), 2.5);
    EXPECT_EQ(rows[0]["Text"].toString(), QStringLiteral("oprava"));
}

TEST(JournalEntryWrite, ReceivedInvoiceWithAnAdvanceWritesItsRows) {
    EntryFixture f;
    EntryDocument doc = test::general_document();
    doc.kind = DocumentKind::Received;
    InvoicePage& inv = doc.invoice;
    // The partner is credited with the final amount plus the advance that has an account: 1209.90
    // + 500.20 = 1710.10. The advance then comes back as a pair of rows, 321 debit and 314 credit,
    // 500.20 each.
    inv.final_amount = "1209,90";
    inv.taxes[0] = "209,90";
    inv.partner_su = "321";
    inv.invoice_number = "2026015";
    inv.advances[1] = {"500,20", "314", "", "", "77"};
    inv.advances[2] = {"300", "", "", "", ""}; // no account: no row, not in the partner's amount
    // What is left for the cost account once the tax is taken off the partner's amount: 1710.10 -
    // 209.90 = 1500.20.
    inv.distribution[1] = {"1500,20", "518", "", "5", "8", "oprava střechy"};
    doc.open_items.partner = "1205";
    doc.open_items.address = {"Stavby Novák s.r.o.", "Dlouhá 5", "Brno", ""};
    doc.open_items.issue_date = DateValue::fromYmd(2026, 3, 10);
    doc.open_items.due_date = DateValue::fromYmd(2026, 3, 20);
    doc.vat.shown = true;
    doc.vat.codes[0] = "40";
    // Differs on purpose from the 209,90 on the invoice page: the 343 row must post the invoice
    // page's tax, not this one.
    doc.vat.taxes[0] = "210,00";
    doc.vat.bases[0] = "1000,00";
    doc.vat.vat_document = "2026015";
    doc.vat.dic = "CZ12345678";
    doc.vat.bank = "123/0800";
    doc.vat.section = "B.3.";
    doc.vat.supply_date = DateValue::fromYmd(2026, 3, 9);
    const WriteOutcome out = write_document(f.db, doc, f.rules, 2026, kNow());
    ASSERT_TRUE(out.written()) << out.message.toStdString();
    const QList<QVariantHash> rows = journal_rows(f.db);
    ASSERT_EQ(rows.size(), 5);
    struct Expected {
        // Cfa holds the invoice number on the partner and tax rows, but the advance's own number
        // 77 on the 314 row, and 0 on the cost row.
        int su, au;
        double md, dal, cfa;
        QString text;
    } const expected[] = {
        {321, 0, 0, 1710.10, 2026015, "oprava střechy"},  {343, 21, 209.90, 0, 2026015, "DPH-fa č.2026015"},
        {321, 0, 500.20, 0, 2026015, "zúčtovaná záloha"}, {314, 0, 0, 500.20, 77, "zúčtovaná záloha"},
        {518, 0, 1500.20, 0, 0, "oprava střechy"},
    };
    double md = 0, dal = 0;
    for (int i = 0; i < 5; ++i) {
        const QVariantHash& r = rows[i];
        EXPECT_EQ(r["Su"].toInt(), expected[i].su) << i;
        EXPECT_EQ(r["Au"].toInt(), expected[i].au) << i;
        EXPECT_DOUBLE_EQ(r["Kcs_MD"].toDouble(), expected[i].md) << i;
        EXPECT_DOUBLE_EQ(r["Kcs_Dal"].toDouble(), expected[i].dal) << i;
        EXPECT_DOUBLE_EQ(r["Cfa"].toDouble(), expected[i].cfa) << i;
        EXPECT_EQ(r["Text"].toString(), expected[i].text) << i;
        EXPECT_EQ(r["Dic"].toString(), QStringLiteral("CZ12345678")) << i;
        // the VAT and control-statement data stand on the first row only
        EXPECT_EQ(r["DPH22_kod"].toInt(), i == 0 ? 40 : 0) << i;
        EXPECT_EQ(r["KH_SEKCE"].toString(), i == 0 ? QStringLiteral("B.3.") : QString()) << i;
        EXPECT_EQ(r["DPH_Doklad"].toString(), i == 0 ? QStringLiteral("2026015") : QString()) << i;
        md += r["Kcs_MD"].toDouble();
        dal += r["Kcs_Dal"].toDouble();
    }
    EXPECT_DOUBLE_EQ(rows[0]["DPH22_zaklad"].toDouble(), 1000);
    EXPECT_EQ(rows[0]["Datum_Zdanitelneho_plneni"].toDate(), QDate(2026, 3, 9));
    EXPECT_EQ(rows[0]["Banka"].toString(), QStringLiteral("123/0800"));
    // open-item data on the partner's rows; invoice dates only where the partner is credited
    EXPECT_EQ(rows[0]["Dod_odb"].toInt(), 1205);
    EXPECT_EQ(rows[0]["A2"].toString(), QStringLiteral("Dlouhá 5"));
    EXPECT_EQ(rows[0]["Datum_splatnosti"].toDate(), QDate(2026, 3, 20));
    EXPECT_TRUE(rows[2]["Datum_splatnosti"].isNull());
    EXPECT_TRUE(rows[4]["Dod_odb"].isNull());
    EXPECT_EQ(rows[4]["Vykon"].toInt(), 8);
    // Both sides must balance: 209.90 + 500.20 + 1500.20 debit against 1710.10 + 500.20 credit,
    // each 2210.30. The sums are built up in binary floating point, hence a tolerance here.
    EXPECT_NEAR(md, 2210.30, 1e-9);
    EXPECT_NEAR(dal, 2210.30, 1e-9);
}

TEST(JournalEntryWrite, IssuedInvoiceCreditsTheTaxOfEveryRate) {
    EntryFixture f;
    EntryDocument doc = test::general_document();
    doc.kind = DocumentKind::Issued;
    doc.invoice.final_amount = "1460";
    // One tax for each of three rates. With the 1225 of the distribution they make up the final
    // amount: 210 + 15 + 10 + 1225 = 1460, so the single debit row equals the four credit rows.
    doc.invoice.taxes = {"210", "15", "10"};
    doc.invoice.partner_su = "311";
    doc.invoice.invoice_number = "5";
    doc.invoice.distribution[1] = {"1225", "602", "", "", "7"};
    ASSERT_TRUE(write_document(f.db, doc, f.rules, 2026, kNow()).written());
    const QList<QVariantHash> rows = journal_rows(f.db);
    ASSERT_EQ(rows.size(), 5);
    EXPECT_DOUBLE_EQ(rows[0]["Kcs_MD"].toDouble(), 1460);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(rows[i]["Su"].toInt(), 343);
        // The analytic account tells the rates apart: 343/21, 343/15, 343/10, in the order of the
        // taxes array.
        EXPECT_EQ(rows[i]["Au"].toInt(), QList<int>({21, 15, 10})[i - 1]);
        EXPECT_GT(rows[i]["Kcs_Dal"].toDouble(), 0);
    }
    EXPECT_DOUBLE_EQ(rows[4]["Kcs_Dal"].toDouble(), 1225);
}

TEST(JournalEntryWrite, ClosedMonthOrMissingJournalWritesNothing) {
    EntryFixture f;
    EntryDocument doc = test::general_document();
    set_line(doc, 1, {"100", "518", "", "5", "8", "211"});
    // Indexed by month number, 3 being the month of the document. The change is made after the
    // fixture was built, so the rules must see the control data as they are at the time of the
    // call.
    f.control.closed_months[3] = true;
    WriteOutcome out = write_document(f.db, doc, f.rules, 2026, kNow());
    EXPECT_EQ(out.status, WriteOutcome::Status::ClosedMonth);
    EXPECT_EQ(out.message, QStringLiteral("POZOR: tento měsíc je již uzavřený - nelze zapsat !!!"));
    EXPECT_EQ(f.journal_count(), 0);

    // The month is opened again first; otherwise the refusal could still come from the closed
    // month and the missing table would go untested.
    f.control.closed_months[3] = false;
    f.db.dropTable(journal_table_name);
    out = write_document(f.db, doc, f.rules, 2026, kNow());
    EXPECT_EQ(out.status, WriteOutcome::Status::JournalInUse);
    EXPECT_EQ(out.message, QStringLiteral("Účetnictví je používáno - NELZE pokračovat."));
    // The write must not create a missing journal by itself.
    EXPECT_FALSE(f.db.tableExists(journal_table_name));
}

TEST(JournalEntryWrite, AFailureOnALaterRowLeavesNoRowOfTheDocument) {
    EntryFixture f;
    // The credit row is refused by the table, after the debit row went in.
    f.db.exec(QStringLiteral("CREATE TEMP TRIGGER refuse_cash BEFORE INSERT ON %1 WHEN NEW.Su = 211 "
                             "BEGIN SELECT RAISE(ABORT, 'zamítnuto'); END")
                  .arg(f.db.qualifiedName(journal_table_name)));
    // RAISE(ABORT) undoes just the refused INSERT and leaves the rows inserted before it in the
    // open transaction. An empty journal afterwards therefore shows that the write rolled the
    // whole document back.
    EntryDocument doc = test::general_document();
    set_line(doc, 1, {"100", "518", "", "5", "8", "602", "", "", "7"});
    set_line(doc, 2, {"100", "518", "", "5", "8", "211"});
    const WriteOutcome out = write_document(f.db, doc, f.rules, 2026, kNow());
    EXPECT_EQ(out.status, WriteOutcome::Status::Failed);
    EXPECT_TRUE(out.message.startsWith(QStringLiteral("Doklad nebyl zapsán"))) << out.message.toStdString();
    EXPECT_EQ(f.journal_count(), 0);
}

TEST(JournalEntryWrite, BatchIsTakenInsideTheWriteAndKeptForTheWindowsLaterDocuments) {
    EntryFixture f;
    // Batches 1, 2 and 4 are taken, so the write must pick 3, the first gap, and not 5, the number
    // after the highest.
    for (int batch : {1, 2, 4})
        f.db.insert(journal_table_name, {{"Rok_zuctovani", 2026}, {"Mesic_zuctovani", 3}, {"Davka", batch}});
    EntryDocument doc = test::general_document();
    set_line(doc, 1, {"100", "518", "", "5", "8", "211"});
    const WriteOutcome first = write_document(f.db, doc, f.rules, 2026, kNow());
    EXPECT_EQ(first.batch, 3);
    // Another program appends meanwhile; the next document of this window joins its own batch,
    // and each write names exactly its own rows.
    f.db.insert(journal_table_name, {{"Rok_zuctovani", 2026}, {"Mesic_zuctovani", 3}, {"Davka", 5}});
    doc.header.document = "42";
    // Handing back the batch of the first write keeps the document in batch 3, although the
    // journal now holds 5 too.
    const WriteOutcome second = write_document(f.db, doc, f.rules, 2026, kNow(), first.batch);
    EXPECT_EQ(second.batch, 3);
    ASSERT_EQ(second.row_ids.size(), 2);
    for (qint64 id : second.row_ids)
        EXPECT_EQ(
            f.db.scalar(QStringLiteral("SELECT Doklad FROM Uctovano WHERE Pocitadlo = ?"), {id}).toInt(), 42);
    // The foreign row took a counter between the two writes. With three rows to begin with, the
    // first write gets 4 and 5, the other program 6, the second write 7 and 8, so 7 > 5 + 1 holds.
    EXPECT_GT(second.row_ids.first(), first.row_ids.last() + 1);
}

TEST(JournalEntryWrite, PrintedDocumentHoldsExactlyTheRowsOfItsWrite) {
    EntryFixture f;
    EntryDocument doc = test::general_document();
    set_line(doc, 1, {"100", "518", "", "5", "8", "211", "", "", "", "oprava"});
    const WriteOutcome out = write_document(f.db, doc, f.rules, 2026, kNow());
    // Another program appends after this write and before the print.
    f.db.insert(journal_table_name,
                {{"Rok_zuctovani", 2026}, {"Mesic_zuctovani", 3}, {"Su", 999}, {"Kcs_MD", 5.0}});
    // The ids alone choose what is printed. A choice by year and month would also bring in the row
    // of account 999, which shares both.
    const report::DataSources sources = written_rows_sources(f.db, out.row_ids);
    const std::shared_ptr<report::Dataset> rows = sources.dataset(QStringLiteral("doklad"));
    ASSERT_TRUE(rows);
    QStringList accounts;
    for (bool more = rows->first(); more; more = rows->next())
        accounts << rows->value(rows->field_index("Ucet")).toString();
    // St is padded to two digits and Vykon to three, and parts that are not set print as dots: 5
    // and 8 become 05 and 008.
    EXPECT_EQ(accounts, QStringList({"518 / ...  05  008", "211 / ...  ..  ..."}));
}

TEST(JournalEntryWrite, JournalHeldByAnotherProgramIsReportedInUseAndNothingIsWritten) {
    EntryFixture f;
    EntryDocument doc = test::general_document();
    set_line(doc, 1, {"100", "518", "", "5", "8", "211"});
    // A second connection to the same folder plays the other program, since a lock held by f.db
    // itself would not stand in its own way.
    store::Database other(f.firm.ledgerFolder());
    WriteOutcome out;
    other.transaction(
        [&] {
            other.insert(journal_table_name, {{"Rok_zuctovani", 2026}, {"Mesic_zuctovani", 3}, {"Davka", 1}});
            // Runs inside the other connection's transaction, while its insert still holds the
            // journal. The last argument sets the waiting for the lock for this call, so the test
            // need not sit through the usual wait.
            out = write_document(f.db, doc, f.rules, 2026, kNow(), 0, {20, 2});
        },
        {journal_table_name});
    EXPECT_EQ(out.status, WriteOutcome::Status::JournalInUse);
    EXPECT_EQ(out.message, QStringLiteral("Účetnictví je používáno - NELZE pokračovat."));
    EXPECT_EQ(f.journal_count(), 1); // only the other program's row
    // The waiting given to the call must not stick to the connection: afterwards it has the same
    // number of attempts as a newly opened one.
    EXPECT_EQ(f.db.lockWait().attempts, store::Database(f.firm.ledgerFolder()).lockWait().attempts);
}
