#include "livestock/core/control/livestock_control_record.h"
#include "livestock_folder.h"

#include "platform/file_error.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::livestock;

TEST(LivestockTables, ANewFolderGetsAllSevenTablesAndTheFourCompulsoryMovements) {
    test::TempFolder temp;
    store::Database db(temp.path());
    EXPECT_EQ(create_missing_livestock_tables(db),
              QStringList({"Pohyby", "Kateg", "Staje", "Zvi_hrom", "Zvi_pol", "Predpis", "Dod_odb"}));
    EXPECT_EQ(db.tableDef("Zvi_pol").fields.size(), 150);
    EXPECT_EQ(db.tableDef("Zvi_pol").fields.at(148).name, "Datum_narozeni");

    store::Query q = db.query("SELECT Cislo, Nazev, Cislo_UE, Kusy_zadavat, Kilogramy_zadavat, predsazovat_cenu "
                              "FROM Pohyby ORDER BY Pocitadlo");
    QStringList rows;
    while (q.next())
        rows << QStringLiteral("%1|%2|%3|%4|%5|%6")
                    .arg(q.value(0).toInt())
                    .arg(q.value(1).toString())
                    .arg(q.value(2).toInt())
                    .arg(q.value(3).toBool())
                    .arg(q.value(4).toBool())
                    .arg(q.value(5).toInt());
    EXPECT_EQ(rows, QStringList({QString::fromUtf8("48|přesun plus|30|1|1|0"), QString::fromUtf8("49|převod plus|30|1|1|0"),
                                 QString::fromUtf8("98|přesun minus|70|1|1|1"),
                                 QString::fromUtf8("99|převod minus|70|1|1|1")}));
}

TEST(LivestockTables, OnlyTheMissingTableIsMadeAgainAndTheOthersKeepTheirRows) {
    test::LivestockFolder folder;
    folder.stable(5, "Kravín");
    folder.movement(1, "narození");
    folder.db.dropTable("Kateg");
    EXPECT_EQ(create_missing_livestock_tables(folder.db), QStringList({"Kateg"}));
    EXPECT_EQ(folder.db.scalar("SELECT COUNT(*) FROM Staje").toInt(), 1);
    EXPECT_EQ(folder.db.scalar("SELECT COUNT(*) FROM Pohyby").toInt(), 5);  // not seeded twice
    EXPECT_EQ(folder.db.scalar("SELECT COUNT(*) FROM Kateg").toInt(), 0);
}

TEST(LivestockControl, ANewRecordIs110BytesWithTheInstallDriveAndZeroMovements) {
    test::TempFolder temp;
    const QString path = livestock_control_path(temp.path());
    const LivestockControlRecord created = LivestockControlRecord::load_or_create(path, "C:/Morvel");
    QByteArray golden(110, '\0');
    golden[4] = 1;
    golden[5] = 'C';
    EXPECT_EQ(temp.read("rid_zvir.idx"), golden);
    EXPECT_EQ(created.ledger_drive, "C");
    EXPECT_FALSE(created.posting_movements_set());
}

TEST(LivestockControl, EveryFieldLiesAtItsOffsetAndReadsBack) {
    LivestockControlRecord r;
    r.gain_movement = 0x0102;
    r.increase_movement = -2;
    r.ledger_drive = "F";
    r.cattle_category_from = "101";
    r.cattle_category_to = "199";
    r.cattle_birth_movement1 = "01";
    r.cattle_birth_movement2 = "02";
    r.pig_category_from = "201";
    r.pig_category_to = "299";
    r.pig_sows_category = "210";
    r.pig_movements = {"11", "12", "13", "14", "15"};
    r.pig_folder = QString::fromUtf8("/srv/prasata/Žďár");
    const QByteArray b = r.to_bytes();
    ASSERT_EQ(b.size(), 110);
    EXPECT_EQ(b.mid(0, 4), QByteArray("\x02\x01\xfe\xff", 4));
    EXPECT_EQ(b.mid(4, 2), QByteArray("\x01" "F"));
    EXPECT_EQ(b.mid(6, 4), QByteArray("\x03" "101"));
    EXPECT_EQ(b.mid(10, 4), QByteArray("\x03" "199"));
    EXPECT_EQ(b.mid(14, 6), QByteArray("\x02" "01" "\x02" "02"));
    EXPECT_EQ(b.mid(20, 31), QByteArray(31, '\0'));  // the reserve
    EXPECT_EQ(b.mid(51, 12), QByteArray("\x03" "201" "\x03" "299" "\x03" "210"));
    EXPECT_EQ(b.mid(63, 15), QByteArray("\x02" "11" "\x02" "12" "\x02" "13" "\x02" "14" "\x02" "15"));
    EXPECT_EQ(b.mid(78, 18), QByteArray("\x11" "/srv/prasata/\x8e\xef\xe1r"));  // windows-1250
    EXPECT_EQ(b.at(109), '\0');
    EXPECT_EQ(LivestockControlRecord::from_bytes(b), r);
}

TEST(LivestockControl, AShortFileIsAnErrorAndIsNotRepaired) {
    test::TempFolder temp;
    temp.write("rid_zvir.idx", QByteArray(60, '\0'));
    EXPECT_THROW(LivestockControlRecord::load_or_create(temp.file("rid_zvir.idx"), "C:/"), FileError);
    EXPECT_EQ(temp.read("rid_zvir.idx").size(), 60);
}
