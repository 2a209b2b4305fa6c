#include "grid_fixture.h"
#include "shared/widgets/grid_helpers/grid_changes.h"
#include "shared/widgets/grid_helpers/grid_place.h"
#include "ui_helpers.h"

#include <QScrollBar>
#include <gtest/gtest.h>

namespace morvel {
namespace {

using test::answer_next_box;
using test::GridFixture;

// Puts the row on the given screen line of the grid, as a user scrolling there would.
void place_row(QTableView& grid, int row, int line) {
    grid.setCurrentIndex(grid.model()->index(row, 1));
    grid.verticalScrollBar()->setValue(row - line);
}

TEST(GridChanges, LargeTableOpensAndEditReturnsToTheSameRowAndLine) {
    GridFixture f;
    f.fill(100000);
    f.open();
    ASSERT_EQ(f.model->rowCount(), 100000);
    place_row(f.grid, 73456, 4);
    ASSERT_EQ(f.current_line(), 4);
    // Another program adds rows meanwhile; the grid finds its row again by the key.
    store::Database other(f.temp.path());
    other.exec("INSERT INTO Polozky (Nazev) VALUES ('Cizí')");

    const qint64 key = current_key(*f.model, &f.grid);
    EXPECT_EQ(key, 73457);
    EXPECT_TRUE(update_and_relocate(*f.model, &f.grid, key, {{"Nazev", "Změněno"}}));
    EXPECT_EQ(f.model->rowCount(), 100001);
    EXPECT_EQ(f.current_row(), 73456);
    EXPECT_EQ(f.current_line(), 4);
    EXPECT_EQ(f.name_at(73456), "Změněno");
    EXPECT_EQ(f.name_at(73457), "Položka 73458");
}

TEST(GridChanges, InsertMovesToTheNewRowAndAFailedInsertToTheHighestKey) {
    GridFixture f;
    f.fill(30);
    f.open();
    place_row(f.grid, 2, 2);
    const qint64 key = insert_and_locate(*f.model, &f.grid, {{"Nazev", "Nová"}, {"Mnozstvi", 5}});
    EXPECT_EQ(key, 31);
    EXPECT_EQ(f.key_at(f.current_row()), 31);
    EXPECT_EQ(f.name_at(f.current_row()), "Nová");

    place_row(f.grid, 0, 0);
    auto box = answer_next_box();
    // A quantity beyond the small-integer range is refused by the store.
    EXPECT_EQ(insert_and_locate(*f.model, &f.grid, {{"Nazev", "Chybná"}, {"Mnozstvi", 70000}}), 0);
    EXPECT_TRUE(box->seen);
    EXPECT_EQ(box->text, save_failed_text);
    EXPECT_EQ(f.model->rowCount(), 31);
    EXPECT_EQ(f.key_at(f.current_row()), 31);
}

TEST(GridChanges, UpdateOfARowDeletedMeanwhileWritesNothing) {
    GridFixture f;
    f.fill(5);
    f.open();
    place_row(f.grid, 3, 3);
    const qint64 key = current_key(*f.model, &f.grid);
    f.db.exec("DELETE FROM Polozky WHERE Pocitadlo = ?", {key});
    auto box = answer_next_box();
    EXPECT_FALSE(update_and_relocate(*f.model, &f.grid, key, {{"Nazev", "Zombie"}}));
    EXPECT_EQ(box->text, already_deleted_text);
    EXPECT_EQ(f.db.scalar("SELECT COUNT(*) FROM Polozky WHERE Nazev = 'Zombie'").toInt(), 0);
}

TEST(GridChanges, UpdateThatTheStoreRefusesKeepsTheRowAndSaysSo) {
    GridFixture f;
    f.fill(5);
    f.open();
    place_row(f.grid, 1, 1);
    auto box = answer_next_box();
    EXPECT_FALSE(update_and_relocate(*f.model, &f.grid, 2, {{"Nazev", "Jiná"}, {"Mnozstvi", -40000}}));
    EXPECT_EQ(box->text, save_failed_text);
    EXPECT_EQ(f.name_at(1), "Položka 2");
    EXPECT_EQ(f.current_row(), 1);
}

TEST(GridChanges, DeleteMovesToTheNeighbour) {
    struct Case {
        int rows;
        int current;
        bool previous_first;
        qint64 expected_key; // 0: the grid ends empty
    };
    const Case cases[] = {
        {5, 2, false, 4}, // the next row
        {5, 4, false, 4}, // after the last row the one before it
        {1, 0, false, 0}, // the only row
        {5, 2, true, 2},  // the row before it
        {5, 0, true, 2},  // on the first row the new first row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.rows << " rows, row " << c.current << ", previous " << c.previous_first);
        GridFixture f;
        f.fill(c.rows);
        f.open();
        place_row(f.grid, c.current, 0);
        const qint64 deleted = current_key(*f.model, &f.grid);
        EXPECT_TRUE(delete_and_relocate(*f.model, &f.grid, c.previous_first));
        EXPECT_EQ(f.model->rowCount(), c.rows - 1);
        EXPECT_EQ(f.db.scalar("SELECT COUNT(*) FROM Polozky WHERE Pocitadlo = ?", {deleted}).toInt(), 0);
        EXPECT_EQ(current_key(*f.model, &f.grid), c.expected_key);
    }
}

} // namespace
} // namespace morvel
