#include "launcher/core/backup/firm_scan.h"
#include "launcher/launcher_fixture.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::launcher;
using morvel::test::make_firm;
using morvel::test::set_written;
using morvel::test::TempFolder;

namespace {
const QDateTime kBackup(QDate(2025, 3, 10), QTime(12, 0, 0));
}

TEST(FirmScan, FolderNames) {
    for (const char* name : {"AB24", "Firma24", "x00"}) EXPECT_TRUE(is_firm_folder_name(name)) << name;
    for (const char* name : {"24", "AB2", "AB2x", "A4", "Firma2a", "../Firma24", "a\\AB24"}) EXPECT_FALSE(is_firm_folder_name(name)) << name;
}

TEST(FirmScan, FirmNeedsSetupInFirmaOrUcet) {
    TempFolder data;
    data.write("AB24/Firma/Setup.Db", "");
    data.write("CD24/UCET/setup.db", "");  // names in any letter case
    data.write("EF24/Mzdy/Setup.Db", "");
    data.mkdir("GH24/Firma");
    EXPECT_TRUE(is_firm_folder(data.path(), "AB24"));
    EXPECT_TRUE(is_firm_folder(data.path(), "CD24"));
    EXPECT_FALSE(is_firm_folder(data.path(), "EF24"));
    EXPECT_FALSE(is_firm_folder(data.path(), "GH24"));
}

TEST(FirmScan, ListsFirmsWhoseTablesChangedSinceTheLastBackup) {
    TempFolder data;
    make_firm(data, "Zmenena24", {"Ucet/Uctovano.db", "Mzdy/Lide.db"}, kBackup.addDays(-3));
    set_written(data.file("Zmenena24/Mzdy/Lide.db"), kBackup.addSecs(60));
    make_firm(data, "Stara24", {"Ucet/Uctovano.db", "zudodo/Pohyby.db"}, kBackup.addSecs(-60));
    make_firm(data, "Presne24", {"Ucet/Uctovano.db"}, kBackup);                 // at the backup time
    make_firm(data, "BezTabulek24", {}, kBackup.addDays(1));                    // no module tables
    make_firm(data, "JinySoubor24", {"Ucet/Poznamka.txt"}, kBackup.addDays(1));  // not a table
    make_firm(data, "Jinde24", {"Archiv/Stare.db"}, kBackup.addDays(1));         // not a module folder
    // The table store's marker is no table: a new one does not make a firm changed.
    make_firm(data, "Znacka24", {"Ucet/Uctovano.db"}, kBackup.addDays(-1));
    data.write("Znacka24/Ucet/.morvel-store", "");
    set_written(data.file("Znacka24/Ucet/.morvel-store"), kBackup.addDays(1));
    make_firm(data, "24", {"Ucet/Uctovano.db"}, kBackup.addDays(1));  // name too short
    // A firm being founded (or left by a killed founding) is not yet a firm.
    make_firm(data, QFileInfo(morvel::founding_folder(data.path(), "Nova24")).fileName(), {"Ucet/Uctovano.db"},
              kBackup.addDays(1));

    EXPECT_EQ(changed_firms(data.path(), kBackup), QStringList({"Presne24", "Zmenena24"}));
    EXPECT_EQ(changed_firms(data.path(), kBackup.addSecs(120)), QStringList());
    EXPECT_TRUE(changed_firms(data.file("chybi"), kBackup).isEmpty());
}

TEST(FirmScan, TableWrittenInTheSameTwoSecondsAsTheBackupIsListed) {
    TempFolder data;
    make_firm(data, "AB24", {"Ucet/Uctovano.db"}, kBackup.addSecs(1).addMSecs(400));
    EXPECT_EQ(changed_firms(data.path(), kBackup.addSecs(1).addMSecs(200)), QStringList({"AB24"}));
}
