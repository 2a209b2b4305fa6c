#include "platform/drive_map.h"
#include "platform/store/database.h"
#include "stock/core/firm/stock_firm_opening.h"
#include "stock/core/stock_session.h"
#include "stock/core/tables/stock_tables.h"
#include "stock_install.h"
#include "support/killed_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::stock;

TEST(StockFirmOpening, CreatesTheTablesAndControlRecordOnceAndReadsTheFirm) {
    test::StockInstall install;
    StockSession session;
    session.firm = "FIRMA26";
    session.year = 2026;
    StockOpening opening = open_stock_firm(session, install.firm.dataRoot(), install.temp.path());
    EXPECT_TRUE(opening.refusal.isEmpty());
    ASSERT_TRUE(session.isOpen());
    EXPECT_EQ(session.firmLabel, QString::fromUtf8("Zkušební firma s.r.o.  |  2026  |  FIRMA26"));
    EXPECT_EQ(QFileInfo(install.stockFolder() + "/rid_zas.idx").size(), 108);
    for (const char* table : {"cenik", "Pohyby", "Skupiny", "druh_poh", "Pred_zas"})
        EXPECT_TRUE(session.database().tableExists(table)) << table;
    EXPECT_EQ(session.database().tableDef("Pred_zas").indexes.size(), 0);
    EXPECT_EQ(session.mainComputerFolder, session.ledgerFolder);
    // An opening makes only its own module's tables: the firm's empty payroll folder stays empty.
    EXPECT_TRUE(QDir(install.firm.payrollFolder()).isEmpty(QDir::Files)) << install.firm.payrollFolder().toStdString();

    // Opening again creates nothing and keeps what was written.
    session.database().insert(cards_table, {{"Nomenklatura", "A1"}});
    session.db.reset();
    store::Database check(install.stockFolder());
    EXPECT_TRUE(create_missing_stock_tables(check).isEmpty());
    open_stock_firm(session, install.firm.dataRoot(), install.temp.path());
    EXPECT_EQ(session.database().scalar("SELECT COUNT(*) FROM cenik").toInt(), 1);
}

TEST(StockFirmOpening, MissingLedgerFilesAreListedAndStopTheOpening) {
    test::StockInstall install;
    QFile::remove(install.firm.ledgerFolder() + "/Vykony.db");
    QFile::remove(install.firm.ledgerFolder() + "/rid_ucet.idx");
    StockSession session;
    session.firm = "FIRMA26";
    const StockOpening opening = open_stock_firm(session, install.firm.dataRoot(), install.temp.path());
    EXPECT_FALSE(session.isOpen());
    EXPECT_EQ(opening.refusal, QString::fromUtf8("V adresáři \"%1\" nebyly nalezeny soubory pro účetnictví:\n"
                                                 "- \"RID_UCET.IDX\"\n- \"VYKONY.DB\"\n\nVe zpracování nelze pokračovat.")
                                   .arg(install.firm.ledgerFolder()));
}

// The old layout's firm record moves into the ledger folder whole, also when a writer of it died
// in the middle of a save: its journal is played back before the table moves, never left behind.
TEST(StockFirmOpening, OldSetupMovesIntoTheLedgerFolder) {
    test::StockInstall install;
    const QString firm = install.firm.firmFolder();
    QDir().mkpath(firm + "/Firma");
    QFile::rename(firm + "/Ucet/Setup.db", firm + "/Firma/Setup.db");
    QFile(firm + "/Firma/Verze.db").open(QIODevice::WriteOnly);
    ASSERT_TRUE(test::kill_writer_midway(
        firm + "/Firma/Setup.db", "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                                  "INSERT INTO Setup (ADR1, ADR2) SELECT 'rozepsáno', printf('%0200d', i) FROM n"));
    StockSession session;
    session.firm = "FIRMA26";
    open_stock_firm(session, install.firm.dataRoot(), install.temp.path());
    EXPECT_EQ(test::integrity_of(firm + "/Ucet/Setup.db"), "ok");
    EXPECT_EQ(store::Database(firm + "/Ucet").scalar("SELECT COUNT(*) FROM Setup").toInt(), 1);
    EXPECT_FALSE(QFileInfo::exists(firm + "/Firma"));
}

TEST(StockFirmOpening, MainComputerFolderFollowsAMappedDriveLetter) {
    DriveMap drives;
    drives.set_folder('K', "/mnt/ucetni");
    EXPECT_EQ(main_computer_folder("K", "/data/F26/Ucet", drives), "/mnt/ucetni/data/F26/Ucet");
    EXPECT_EQ(main_computer_folder("/", "/data/F26/Ucet", drives), "/data/F26/Ucet");
    EXPECT_EQ(main_computer_folder("C", "/data/F26/Ucet", drives), "/data/F26/Ucet");
}

// Posting into the main computer's ledger takes its control record: copied over the local one and
// made the session's; a main computer without the ledger's files refuses and leaves the local one.
TEST(StockFirmOpening, MainComputerControlRecordIsTakenBeforePosting) {
    test::StockInstall install;
    StockSession session;
    session.firm = "FIRMA26";
    open_stock_firm(session, install.firm.dataRoot(), install.temp.path());
    const QString local = install.firm.ledgerFolder() + "/rid_ucet.idx";
    QFile localFile(local);
    ASSERT_TRUE(localFile.open(QIODevice::ReadOnly));
    const QByteArray before = localFile.readAll();
    localFile.close();

    const QString main = install.temp.mkdir("hlavni/Ucet");
    session.mainComputerFolder = main;
    const QString refusal = adopt_main_computer_control(session);
    EXPECT_EQ(refusal, QString::fromUtf8("V adresáři \"%1\" nebyly nalezeny soubory pro účetnictví:\n"
                                         "- \"RID_UCET.IDX\"\n- \"UCTOVANO.DB\"\n\nVe zpracování nelze pokračovat.")
                           .arg(QDir::toNativeSeparators(main)));
    ASSERT_TRUE(localFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(localFile.readAll(), before);
    localFile.close();

    ledger::LedgerControlRecord other = session.ledgerControl;
    other.closed_months[3] = true;
    other.save(main + "/rid_ucet.idx");
    const QString journal = QDir(install.firm.ledgerFolder()).entryList({"uctovano.db"}).value(0);
    ASSERT_TRUE(QFile::copy(install.firm.ledgerFolder() + "/" + journal, main + "/" + journal));
    EXPECT_FALSE(session.ledgerControl.is_month_closed(3));
    EXPECT_EQ(adopt_main_computer_control(session), QString());
    EXPECT_TRUE(session.ledgerControl.is_month_closed(3));
    EXPECT_TRUE(ledger::LedgerControlRecord::load(local).is_month_closed(3));

    // Its own ledger folder is no main computer: nothing is copied.
    session.mainComputerFolder = session.ledgerFolder;
    other.closed_months[3] = false;
    other.save(main + "/rid_ucet.idx");
    EXPECT_EQ(adopt_main_computer_control(session), QString());
    EXPECT_TRUE(ledger::LedgerControlRecord::load(local).is_month_closed(3));
}
