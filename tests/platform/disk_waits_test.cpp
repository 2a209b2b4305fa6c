#include "platform/store/database.h"
#include "platform/store/field_def.h"
#include "support/temp_folder.h"

#include <QFileInfo>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace morvel;
using namespace morvel::store;
using morvel::test::TempFolder;

namespace {

// SQLite's synchronous level of the file that holds `table`.
int disk_waits(Database& db, const QString& table) {
    db.scalar("SELECT COUNT(*) FROM " + table);  // attached
    Query files = db.query("PRAGMA database_list");
    while (files.next())
        if (QFileInfo(files.value(2).toString()) == QFileInfo(db.tableFile(table)))
            return db.scalar("PRAGMA " + files.value(1).toString() + ".synchronous").toInt();
    return -1;
}

} // namespace

TEST(TableStore, WorkWithoutDiskWaitsKeepsThemForOtherTablesAndPutsThemBack) {
    TempFolder dir;
    Database db(dir.path());
    for (const char* name : {"Work", "Kept"}) {
        TableBuilder b(name);
        b.integer("Cislo");
        db.createTable(b.build());
    }
    const int waiting = disk_waits(db, "Work");
    ASSERT_GT(waiting, 0);
    db.withoutDiskWaits("Work", [&] {
        db.exec("INSERT INTO Work (Cislo) VALUES (1)");
        EXPECT_EQ(disk_waits(db, "Work"), 0);
        EXPECT_EQ(disk_waits(db, "Kept"), waiting);
    });
    EXPECT_EQ(disk_waits(db, "Work"), waiting);
    EXPECT_EQ(db.scalar("SELECT Cislo FROM Work").toInt(), 1);
    EXPECT_THROW(db.withoutDiskWaits("Work", [] { throw std::runtime_error("stopped"); }), std::runtime_error);
    EXPECT_EQ(disk_waits(db, "Work"), waiting);
}
