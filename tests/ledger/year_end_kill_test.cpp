#include "year_end_fixture.h"

#include "ledger/core/tables/ledger_tables.h"
#include "ledger/core/year_end/next_year_files.h"
#include "platform/path_resolver.h"
#include "platform/store/table_backup.h"
#include "support/child_processes.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <random>

using namespace morvel;
using namespace morvel::ledger;

TEST(YearEndReliability, AKilledTransferLeavesTheNextYearsJournalWhole) {
    test::YearEndFixture f;
    f.transfer();
    test::add_rows(f.nextLedgerFolder(), {{1, 2027, 1, 221, 0, 0, 800, 0}, {1, 2027, 1, 211, 0, 0, 0, 800}});
    constexpr int whole = 14 + 2;  // the opening state and January's two rows
    std::mt19937 random(20261231);
    std::uniform_int_distribution<int> pause_us(0, 60000);
    for (int round = 0; round < 25; ++round) {
        const test::KilledChild child =
            test::kill_during_rounds([&] { return f.transfer().refusal.isEmpty(); }, pause_us(random));
        ASSERT_TRUE(child.went_round) << "no transfer finished in round " << round;
        store::Database next(f.nextLedgerFolder());
        ASSERT_EQ(next.scalar("SELECT COUNT(*) FROM Uctovano").toInt(), whole) << "round " << round;
        ASSERT_EQ(next.scalar("SELECT COUNT(*) FROM Uctovano WHERE Mesic_zuctovani = 1").toInt(), 2) << "round " << round;
    }
    // The next run after the last kill still goes through and clears what the killed one left.
    ASSERT_TRUE(f.transfer().refusal.isEmpty());
    store::Database next(f.nextLedgerFolder());
    EXPECT_EQ(next.scalar("SELECT COUNT(*) FROM Uctovano").toInt(), whole);
    EXPECT_FALSE(next.tableExists(QStringLiteral("UUU")));
}

namespace {

// A chart long enough that copying it into the next year takes a while.
void fill_chart(const QString& ledger_folder, int rows) {
    store::Database db(ledger_folder);
    db.transaction([&] {
        for (int i = 0; i < rows; ++i)
            db.exec("INSERT INTO Osnova (Su, Au, Nazev) VALUES (?, ?, ?)",
                    {100 + i % 900, i / 900, QStringLiteral("Účet číslo %1 s dlouhým názvem").arg(i)});
    });
}

} // namespace

TEST(YearEndReliability, AKilledCopyOfTheCodeListsLeavesNoTableCutShort) {
    test::YearEndFixture f;
    constexpr int chart_rows = 60000;
    fill_chart(f.firm.ledgerFolder(), chart_rows);
    const QString next_firm = f.firm.dataRoot() + QStringLiteral("/FIRMA27");
    std::mt19937 random(20270101);
    std::uniform_int_distribution<int> pause_us(0, 150000);
    for (int round = 0; round < 20; ++round) {
        const test::KilledChild child = test::kill_during_rounds(
            [&] {
                QDir(next_firm).removeRecursively();  // each round a first transfer
                return f.transfer().refusal.isEmpty();
            },
            pause_us(random));
        ASSERT_TRUE(child.went_round) << "no transfer finished in round " << round;
        const QString chart = find_entry(f.nextLedgerFolder(), QStringLiteral("Osnova.db"));
        if (chart.isEmpty()) continue;
        ASSERT_TRUE(store::holds_whole_table(chart)) << "round " << round;
        ASSERT_EQ(store::Database(f.nextLedgerFolder()).scalar("SELECT COUNT(*) FROM Osnova").toInt(), chart_rows)
            << "round " << round;
    }
}

TEST(YearEndReliability, ARepeatedTransferReplacesACodeListThatIsNoWholeTable) {
    test::YearEndFixture f;
    fill_chart(f.firm.ledgerFolder(), 3);
    ASSERT_TRUE(f.transfer().refusal.isEmpty());
    // What a copy killed under the old rule left: the file there, its table not.
    for (const char* name : {"Osnova.db", "Texty.db"}) QFile(f.nextLedgerFolder() + "/" + name).resize(0);
    QFile(f.nextLedgerFolder() + "/Stredisk.db").open(QIODevice::WriteOnly | QIODevice::Truncate);
    {
        QFile damaged(f.nextLedgerFolder() + "/Vykony.db");
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write(QByteArray(4096, 'x'));
    }
    EXPECT_EQ(files_to_carry(f.firm.ledgerFolder(), f.nextLedgerFolder()),
              QStringList({"Osnova.*", "Vykony.*", "Stredisk.*", "Texty.*"}));

    // Opening the year refuses to make an empty chart over the file cut short.
    store::Database next(f.nextLedgerFolder());
    try {
        create_missing_ledger_tables(next, 2027, f.firm.templatesFolder());
        FAIL() << "an empty chart was made over the cut file";
    } catch (const store::StoreError& e) {
        EXPECT_TRUE(e.message().contains("Osnova")) << e.message().toStdString();
    }
    EXPECT_EQ(QFileInfo(f.nextLedgerFolder() + "/Osnova.db").size(), 0);

    ASSERT_TRUE(f.transfer().refusal.isEmpty());
    EXPECT_EQ(next.scalar("SELECT COUNT(*) FROM Osnova").toInt(), 3);
    EXPECT_TRUE(next.tableExists("Texty"));
    EXPECT_TRUE(next.tableExists("Stredisk"));
    EXPECT_TRUE(next.tableExists("Vykony"));
    EXPECT_TRUE(files_to_carry(f.firm.ledgerFolder(), f.nextLedgerFolder()).isEmpty());
}
