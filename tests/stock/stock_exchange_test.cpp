#include "platform/store/store_error.h"
#include "shared/core/action_error.h"
#include "stock/core/exchange/stock_exchange.h"
#include "stock_fixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <sqlite3.h>

using namespace morvel;
using namespace morvel::stock;

namespace {

int count(store::Database& db, const char* table) {
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt();
}

// Runs `sql` on the file as another program would.
void plant(const QString& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << (error ? error : "");
}

} // namespace

TEST(StockExchange, ExportedFilesMergeIntoAnotherStockKeepingBlanks) {
    test::StockFolder here, there;
    test::TempFolder drive;
    const StockCard card = there.card(QStringLiteral("A"));
    stock::MovementRequest receipt = test::StockFolder::receipt(4, 12.5);
    record_movement(there.db, there.control, card.id, receipt);
    export_stock_files(there.db, drive.path());
    export_stock_files(there.db, drive.path());  // a second export replaces the files

    here.card(QStringLiteral("Z"));
    const StockMergeOutcome out = merge_stock_files(here.db, drive.path());
    EXPECT_EQ(out.cards, 1);
    EXPECT_EQ(out.movements, 1);
    EXPECT_EQ(count(here.db, "cenik"), 2);
    EXPECT_DOUBLE_EQ(here.db.scalar(QStringLiteral("SELECT Kcs_celkem FROM cenik WHERE Nomenklatura = 'A'")).toDouble(), 50);
    EXPECT_TRUE(here.db.scalar(QStringLiteral("SELECT Stredisko FROM Pohyby")).isNull());
    EXPECT_TRUE(here.db.scalar(QStringLiteral("SELECT proc_DPH FROM cenik WHERE Nomenklatura = 'A'")).isNull());
    merge_stock_files(here.db, drive.path());
    EXPECT_EQ(count(here.db, "Pohyby"), 2);
    EXPECT_EQ(QDir(drive.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"Cenik.db", "Pohyby.db"}));
}

TEST(StockExchange, RefusesAFileHoldingATriggerOrAViewAndAppendsNothing) {
    for (const char* planted :
         {"CREATE TRIGGER evil AFTER INSERT ON Pohyby BEGIN DELETE FROM Pohyby; END",
          "CREATE VIEW evil AS SELECT 1"}) {
        test::StockFolder here, there;
        test::TempFolder drive;
        there.card(QStringLiteral("A"));
        export_stock_files(there.db, drive.path());
        plant(QDir(drive.path()).filePath(QStringLiteral("Pohyby.db")), planted);
        EXPECT_THROW(merge_stock_files(here.db, drive.path()), store::StoreError) << planted;
        EXPECT_EQ(count(here.db, "cenik"), 0) << planted;
    }
}

TEST(StockExchange, RefusesGroupsAndMovementTypesPast99AndAppendsNothing) {
    // What the other computer's files hold, written there before the export.
    struct Case {
        const char* sql;
        const char* fault;
    };
    const Case cases[] = {
        {"UPDATE cenik SET mat_sk = 100", "Číslo materiálové skupiny musí být 0 až 99."},
        {"UPDATE Pohyby SET mat_sk = 250", "Číslo materiálové skupiny musí být 0 až 99."},
        {"UPDATE Pohyby SET pohyb = 120", "Číslo druhu pohybu musí být 0 až 99."},
        {"UPDATE Pohyby SET pohyb = -1", "Číslo druhu pohybu musí být 0 až 99."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        test::StockFolder here, there;
        test::TempFolder drive;
        const StockCard card = there.card(QStringLiteral("A"));
        record_movement(there.db, there.control, card.id, test::StockFolder::receipt(4, 12.5));
        there.db.exec(QString::fromLatin1(c.sql));
        export_stock_files(there.db, drive.path());
        try {
            merge_stock_files(here.db, drive.path());
            ADD_FAILURE() << "merged";
        } catch (const ActionError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.fault))) << e.message().toStdString();
        }
        EXPECT_EQ(count(here.db, "cenik"), 0);
        EXPECT_EQ(count(here.db, "Pohyby"), 0);
    }
}

TEST(StockExchange, AFailedExportIsReported) {
    test::StockFolder there;
    EXPECT_THROW(export_stock_files(there.db, there.temp.path() + QStringLiteral("/chybi")), store::StoreError);
}
