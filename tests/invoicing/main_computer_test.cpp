#include "invoicing/core/firm/main_computer.h"
#include "platform/drive_map.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::invoicing;

TEST(MainComputer, TheStoredDriveLetterChoosesTheLedgerFolder) {
    DriveMap drives;
    drives.set_folder(QLatin1Char('K'), QStringLiteral("/mnt/ucetni"));
    drives.set_folder(QLatin1Char('D'), QStringLiteral("/srv/morvel"));
    const QString ledger = QStringLiteral("/home/u/MorvelData/FIRMA26/Ucet");
    const QString data_root = QStringLiteral("/home/u/MorvelData");

    EXPECT_EQ(local_drive_letter(drives, QStringLiteral("/srv/morvel/instalace")), "D");
    EXPECT_EQ(local_drive_letter(drives, QStringLiteral("/opt/morvel")), "C");
    EXPECT_EQ(main_computer_folder(ledger, data_root, "c", "C", drives), ledger);
    EXPECT_EQ(main_computer_folder(ledger, data_root, "", "C", drives), ledger);
    EXPECT_EQ(main_computer_folder(ledger, data_root, "K", "C", drives), "/mnt/ucetni/MorvelData/FIRMA26/Ucet");
    // A letter that Morvel.ini does not map keeps its stored form, which no folder answers.
    EXPECT_EQ(main_computer_folder(ledger, data_root, "X", "C", drives), "X:\\MorvelData\\FIRMA26\\Ucet");
}
