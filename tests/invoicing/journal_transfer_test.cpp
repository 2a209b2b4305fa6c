#include "invoicing/core/posting/journal_transfer.h"
#include "invoicing/core/posting/provisional_posting.h"
#include "invoicing_install.h"
#include "platform/store/database.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace morvel;
using namespace morvel::invoicing;

namespace {

ledger::JournalRow provisional(int month, int su, double debit, double credit, const QString& text) {
    return {{"Mesic_zuctovani", month}, {"Rok_zuctovani", 2026}, {"Doklad", 700 + month}, {"Su", su},
            {"Au", 0},  {"St", 0},      {"Kcs_MD", debit},       {"Kcs_Dal", credit},     {"Kcs", debit + credit},
            {"Text", text}, {"Cfa", 2026001}, {"Puvod", invoice_posting_origin},
            {"Datum_Zuctovani", QDate(2026, month, 15)}, {"Dod_odb", 17}, {"A1", "Odběratel s.r.o."},
            {"Datum_Zapisu", QDateTime(QDate(2026, month, 15), QTime(10, 0))}, {"KH_SEKCE", ""},
            {"KH_PREDMET", 0}, {"KH_REZIM", 0}, {"KH_POMER", false}, {"KH_44ZDPH", false}};
}

// An invoice of February and one of May: receivable against revenue and VAT.
QList<ledger::JournalRow> two_months() {
    QList<ledger::JournalRow> rows{provisional(2, 311, 1210, 0, "Faktura únor"), provisional(2, 604, 0, 1000, "Tržba"),
                                   provisional(2, 343, 0, 210, "DPH 21 %"),       provisional(5, 311, 500, 0, "Faktura květen"),
                                   provisional(5, 604, 0, 500, "posledni")};
    rows[2].insert("DPH22_kod", 1);
    rows[2].insert("DPH22_Kcs", 210.0);
    rows[2].insert("DPH22_zaklad", 1000.0);
    rows[2].insert("DPH_Doklad", "FV2026001");
    rows[2].insert("KH_SEKCE", "A.4.");
    rows[2].insert("DATUM_PD", QDate(2026, 2, 16));
    rows[1].insert("DPH_Doklad", "bez kódu se nepřenáší");
    rows[1].insert("Vykon", 0);
    rows[1].insert("DPH5_Kcs", 0.0005);
    return rows;
}

struct TransferFixture {
    test::InvoicingInstall install;
    TransferRequest request() const {
        TransferRequest r;
        r.invoicingFolder = install.invoicingFolder();
        r.ledgerFolder = install.firm.ledgerFolder();
        r.targetLedgerFolder = install.firm.ledgerFolder();
        r.year = 2026;
        r.now = DateValue::fromDateTime(QDateTime(QDate(2026, 6, 1), QTime(8, 30)));
        return r;
    }
    void journal_row(int year, int month, int batch, int su) {
        store::Database(install.firm.ledgerFolder())
            .insert("Uctovano", {{"Rok_zuctovani", year}, {"Mesic_zuctovani", month}, {"Davka", batch}, {"Su", su}});
    }
    int journal_count() { return store::Database(install.firm.ledgerFolder()).scalar("SELECT COUNT(*) FROM Uctovano").toInt(); }
};

} // namespace

TEST(JournalTransfer, RowsOfTwoMonthsLandUnderTheirOwnBatchesAndTheProvisionalJournalGoes) {
    TransferFixture f;
    f.journal_row(2026, 2, 1, 311);
    f.journal_row(2026, 2, 7, 311);
    f.journal_row(2026, 2, 9, 0);    // a row without account does not count
    f.journal_row(2025, 5, 30, 311); // nor does another year
    f.journal_row(2026, 0, 40, 311); // nor the opening state
    append_provisional_rows(f.install.invoicingFolder(), two_months());
    EXPECT_EQ(provisional_journal_rows(f.install.invoicingFolder()), 5);

    const TransferOutcome out = transfer_provisional_journal(f.request());
    ASSERT_TRUE(out.transferred()) << out.message.toStdString();
    EXPECT_EQ(out.rows, 5);
    EXPECT_EQ(out.batches, (QMap<int, int>{{2, 8}, {5, 1}}));
    EXPECT_FALSE(provisional_journal_exists(f.install.invoicingFolder()));

    store::Database ledger(f.install.firm.ledgerFolder());
    store::Query q = ledger.query(
        "SELECT Mesic_zuctovani, Davka, Su, Kcs_MD, Kcs_Dal, Text, Cfa, Dod_odb, A1, Doklad, Puvod, Datum_Zuctovani, "
        "Datum_Zapisu, Vykon, DPH5_Kcs, DPH22_kod, DPH22_Kcs, DPH_Doklad, KH_SEKCE, DATUM_PD "
        "FROM Uctovano WHERE Doklad > 0 ORDER BY Pocitadlo");
    const QList<ledger::JournalRow> sent = two_months();
    const int batches[] = {8, 8, 8, 1, 1};
    for (int i = 0; i < sent.size(); ++i) {
        ASSERT_TRUE(q.next()) << i;
        const ledger::JournalRow& p = sent[i];
        EXPECT_EQ(q.value("Mesic_zuctovani").toInt(), p["Mesic_zuctovani"].toInt());
        EXPECT_EQ(q.value("Davka").toInt(), batches[i]) << i;
        EXPECT_EQ(q.value("Su").toInt(), p["Su"].toInt());
        EXPECT_DOUBLE_EQ(q.value("Kcs_MD").toDouble(), p["Kcs_MD"].toDouble());
        EXPECT_DOUBLE_EQ(q.value("Kcs_Dal").toDouble(), p["Kcs_Dal"].toDouble());
        EXPECT_EQ(q.value("Text").toString(), p["Text"].toString());
        EXPECT_EQ(q.value("Cfa").toDouble(), 2026001);
        EXPECT_EQ(q.value("Doklad").toInt(), p["Doklad"].toInt());
        EXPECT_EQ(q.value("Puvod").toString(), "FA zboží a služeb");
        EXPECT_EQ(q.value("Datum_Zuctovani").toDate(), p["Datum_Zuctovani"].toDate());
        EXPECT_EQ(q.value("Datum_Zapisu").toDateTime(), QDateTime(QDate(2026, 6, 1), QTime(8, 30)));
        // The partner goes only with the open-item account 311.
        EXPECT_EQ(q.value("Dod_odb").isNull(), p["Su"].toInt() != 311) << i;
        EXPECT_EQ(q.value("A1").toString(), "Odběratel s.r.o.");
        EXPECT_TRUE(q.value("Vykon").isNull());
        EXPECT_TRUE(q.value("DPH5_Kcs").isNull());
        const bool vat = i == 2;
        EXPECT_EQ(q.value("DPH22_kod").toInt(), vat ? 1 : 0);
        EXPECT_EQ(q.value("DPH_Doklad").toString(), vat ? "FV2026001" : "") << i;
        EXPECT_EQ(q.value("KH_SEKCE").toString(), vat ? "A.4." : "");
        EXPECT_EQ(q.value("DATUM_PD").toDate(), vat ? QDate(2026, 2, 16) : QDate());
    }
    EXPECT_FALSE(q.next());
}

TEST(JournalTransfer, AFailureOnTheLastRowLeavesBothJournalsAsTheyWere) {
    TransferFixture f;
    f.journal_row(2026, 2, 3, 311);
    append_provisional_rows(f.install.invoicingFolder(), two_months());
    {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open((f.install.firm.ledgerFolder() + "/Uctovano.db").toUtf8().constData(), &raw), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(raw,
                               "CREATE TRIGGER selhani BEFORE INSERT ON Uctovano WHEN NEW.Text = 'posledni' "
                               "BEGIN SELECT RAISE(ABORT, 'disk je plný'); END",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(raw);
    }
    const TransferOutcome out = transfer_provisional_journal(f.request());
    EXPECT_EQ(out.status, TransferOutcome::Status::Failed);
    EXPECT_TRUE(out.message.contains("disk je plný")) << out.message.toStdString();
    EXPECT_EQ(f.journal_count(), 1);
    EXPECT_EQ(provisional_journal_rows(f.install.invoicingFolder()), 5);
}

TEST(JournalTransfer, AClosedMonthRefusesEveryRow) {
    TransferFixture f;
    ledger::LedgerControlRecord control = test::InvoicingInstall::control();
    control.closed_months[5] = true;
    control.save(f.install.firm.ledgerFolder() + "/rid_ucet.idx");
    append_provisional_rows(f.install.invoicingFolder(), two_months());

    const TransferOutcome out = transfer_provisional_journal(f.request());
    EXPECT_EQ(out.status, TransferOutcome::Status::Refused);
    EXPECT_EQ(out.message, "Mesic 05/2026 je v účetnictví uzavřený,\r\nproto nelze zúčtování faktur spustit.");
    EXPECT_EQ(f.journal_count(), 0);
    EXPECT_EQ(provisional_journal_rows(f.install.invoicingFolder()), 5);
}

TEST(JournalTransfer, MainComputerWithoutLedgerFilesIsNamedAndNothingMoves) {
    TransferFixture f;
    append_provisional_rows(f.install.invoicingFolder(), two_months());
    TransferRequest r = f.request();
    r.targetLedgerFolder = f.install.temp.mkdir("jinde/Ucet");
    const TransferOutcome out = transfer_provisional_journal(r);
    EXPECT_EQ(out.status, TransferOutcome::Status::MissingFiles);
    EXPECT_TRUE(out.message.contains("- \"RID_UCET.IDX\"\n- \"UCTOVANO.DB\"")) << out.message.toStdString();
    EXPECT_EQ(provisional_journal_rows(f.install.invoicingFolder()), 5);

    // An empty provisional journal appends nothing and is removed.
    store::Database(f.install.invoicingFolder()).exec("DELETE FROM Uctovano");
    EXPECT_TRUE(transfer_provisional_journal(f.request()).transferred());
    EXPECT_FALSE(provisional_journal_exists(f.install.invoicingFolder()));
    EXPECT_EQ(f.journal_count(), 0);
}
