#include "livestock/core/records/last_month.h"
#include "livestock/core/records/month_deletion.h"
#include "livestock/core/records/opening_balances.h"
#include "livestock_herd.h"

#include "platform/store/record.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace morvel;
using namespace morvel::livestock;

namespace {

// Every row of both record tables, without row ids and entry stamps (new at each writing).
QStringList record_tables(store::Database& db) {
    QStringList rows;
    for (const char* table : {"Zvi_hrom", "Zvi_pol"}) {
        for (const store::Record& r : db.query(QStringLiteral("SELECT * FROM %1 ORDER BY Pocitadlo").arg(table)).all()) {
            QStringList cells;
            for (int i = 0; i < r.count(); ++i)
                if (r.name(i) != "Pocitadlo" && !r.name(i).startsWith("Datum_Zapisu", Qt::CaseInsensitive))
                    cells << r.name(i) + "=" + r.value(i).toString();
            rows << cells.join('|');
        }
    }
    return rows;
}

// Opening balances: 20 piglets, a cow of the herd depreciated from January, a bull and a calf.
void open_year(test::LivestockHerd& herd) {
    EntryStamp stamp;
    save_group_opening(herd.db, {"201", "1", "20", "240", "9600"}, herd.lists, stamp);
    save_item_opening(herd.db, {"103", "1", "1", "", "36000", "9000", "7200", "1", {"1001"}}, herd.lists, stamp);
    save_item_opening(herd.db, {"104", "2", "1", "400", "18000", "", "", "", {"5"}}, herd.lists, stamp);
    save_item_opening(herd.db, {"101", "2", "1", "", "3000", "", "", "", {"7"}}, herd.lists, stamp);
}

qint64 id_of(store::Database& db, double number) {
    return db.scalar("SELECT Pocitadlo FROM Zvi_pol WHERE Inv_cislo = ? AND mesic_zuctovani_vyr IS NULL", {number})
        .toLongLong();
}

// March: piglets bought and sold, the cow sold, the bull's gain, the calf raised in value, a calf born.
void write_march(test::LivestockHerd& herd) {
    RecordWriter w = herd.writer(3);
    const DateValue day = DateValue::fromYmd(2026, 3, 12);
    w.choose(201, 1);
    w.write_action([&] { w.write_group_movement({day, 2, 201, 30, 10, 150, 50, 7500, "nákup", 1}); });
    w.write_action([&] { w.write_group_movement({day, 51, 201, 31, 5, 90, 60, 5400, "prodej", 1}); });
    w.choose(103, 1);
    w.write_action([&] { ASSERT_TRUE(w.remove_animal({id_of(herd.db, 1001), 1001, 103, 1, 51, day, 32, "prodej", 4711001})); });
    w.choose(104, 2);
    w.write_action([&] { ASSERT_TRUE(w.write_weight_gain(5, 30, 1350, 33)); });
    w.choose(101, 2);
    w.write_action([&] { ASSERT_TRUE(w.write_value_increase(id_of(herd.db, 7), 7, 400, 34)); });
    w.write_action([&] { w.write_animal_entry({day, 1, 101, 35, 8, 40, 3500, 0, 0, 0, "narození", 2}); });
    // A weight correction of the month, as the record correction writes it.
    herd.db.exec("UPDATE Zvi_pol SET kg_kor_3 = 4, Koruny_kor_3 = 180 WHERE Inv_cislo = 5");
}

} // namespace

TEST(LivestockMonthDeletion, ADeletedMonthIsAsBeforeAndEnteredAgainAsTheFirstTime) {
    test::LivestockHerd herd;
    open_year(herd);
    EXPECT_EQ(last_month_with_data(herd.db), 0);
    const QStringList opening = record_tables(herd.db);
    write_march(herd);
    EXPECT_EQ(last_month_with_data(herd.db), 3);
    const QStringList march = record_tables(herd.db);
    ASSERT_NE(march, opening);

    const MonthDeletion done = delete_month(herd.db, 3);
    EXPECT_EQ(done.group_rows, 2);
    EXPECT_EQ(done.animals_deleted, 1);
    EXPECT_EQ(done.removals_undone, 1);
    EXPECT_EQ(record_tables(herd.db), opening);  // the cow's schedule back from March, corrections gone
    EXPECT_EQ(last_month_with_data(herd.db), 0);

    write_march(herd);
    EXPECT_EQ(record_tables(herd.db), march);
}

TEST(LivestockMonthDeletion, NothingToDeleteBeforeTheFirstMonth) {
    test::LivestockHerd herd;
    open_year(herd);
    const QStringList opening = record_tables(herd.db);
    for (const int month : {0, -1}) {
        const MonthDeletion done = delete_month(herd.db, month);
        EXPECT_EQ(done.group_rows + done.animals_deleted + done.removals_undone, 0);
    }
    EXPECT_EQ(record_tables(herd.db), opening);
}

TEST(LivestockMonthDeletion, OnlyGainsMakeAMonthAndAKilledDeletionLeavesItWhole) {
    test::LivestockHerd herd;
    open_year(herd);
    RecordWriter w = herd.writer(8);
    w.choose(104, 2);
    ASSERT_TRUE(w.write_weight_gain(5, 30, 1350, 33));
    EXPECT_EQ(last_month_with_data(herd.db), 8);  // no row names August but the gain's crowns
    write_march(herd);
    const QStringList written = record_tables(herd.db);

    const pid_t child = fork();
    if (child == 0) {
        store::Database db(herd.temp.path());
        delete_month(db, 8, [](int done, int) {
            if (done == 2) raise(SIGKILL);
        });
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    store::Database reopened(herd.temp.path());
    EXPECT_EQ(record_tables(reopened), written);
    EXPECT_EQ(last_month_with_data(reopened), 8);
}
