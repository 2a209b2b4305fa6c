#include "demo/demo_firm.h"
#include "livestock/core/entry/entry_choices.h"
#include "livestock/core/entry/group_entry.h"
#include "livestock/core/entry/item_panels.h"
#include "livestock/core/entry/stock_views.h"
#include "livestock/core/firm/livestock_firm_opening.h"
#include "livestock/core/livestock_session.h"
#include "livestock/core/records/movement_entry_start.h"
#include "livestock/core/records/record_writer.h"
#include "livestock/core/values/stock_list.h"
#include "platform/store/database.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace morvel;
using namespace morvel::livestock;

namespace {

struct DemoFebruary {
    test::TempFolder temp;
    LivestockSession session;
    std::unique_ptr<RecordWriter> writer;

    DemoFebruary() {
        temp.write("root/Morvel.ini", "[data]\nroot=" + temp.file("root/data").toUtf8() + "\n");
        EXPECT_EQ(demo::zaloz_demo(temp.file("root")), QString());
        session.firm = "DEMO26";
        EXPECT_TRUE(open_livestock_firm(session, temp.file("root/data"), temp.file("root")).refusal.isEmpty());
        writer = std::make_unique<RecordWriter>(session.database(), session.lists, 2, session.year);
        load_entry_stock(session.database(), session.lists, 2, writer->stock(), writer->herd_numbers());
    }

    ItemPanelForm form(int panel, int movement, int category, int stable) {
        ItemPanelForm f;
        f.panel = panel;
        f.movement = movement;
        f.category = category;
        f.stable = stable;
        f.date = QStringLiteral("14.2.2026");
        f.document = QStringLiteral("201");
        f.text = QStringLiteral("únor");
        f.animals = held_animals(session.database(), category, stable, 2,
                                 session.lists.record_kind(category) == ItemRecordsWithAssets);
        return f;
    }

    void write(const ItemPanelForm& f) {
        QStringList refusal;
        EXPECT_TRUE(write_item_panel(*writer, session.database(), session.lists, f, session.year, &refusal))
            << f.panel << ": " << refusal.join('|').toStdString();
    }

    QStringList view() {
        int group = 1;
        return stock_by_category_stables(writer->stock(), session.lists, category_stable_choices(session.lists, group));
    }
};

} // namespace

// A February of the demonstration herd entered through the panels a clerk uses: calves born,
// a bull bought, heifers sold, calves moved with their weighed kilograms, the bulls' gain and a
// sow group's sale. The stock the window shows follows every write and equals what the tables
// hold afterwards.
TEST(DemoHerdEntry, AMonthOfMovementsKeepsTheShownStockEqualToTheTables) {
    DemoFebruary farm;
    const LivestockCodeLists& lists = farm.session.lists;
    const QStringList before = farm.view();

    ItemPanelForm births = farm.form(21, 1, 101, 2);
    births.grid.resize(animal_grid_rows);
    births.partner = QStringLiteral("4711001");
    births.grid[0] = {"320061399001", "", "3500", "", "C", ""};
    births.grid[1] = {"320061399008", "", "3500", "", "H", ""};
    farm.write(births);

    ItemPanelForm purchase = farm.form(21, 2, 104, 3);
    purchase.grid.resize(animal_grid_rows);
    purchase.partner = QStringLiteral("4711035");
    purchase.grid[0] = {"320061399015", "420", "18900", "", "", ""};
    farm.write(purchase);

    ItemPanelForm sale = farm.form(29, 51, 102, 3);
    sale.partner = QStringLiteral("4711018");
    sale.animals[0].marked = sale.animals[1].marked = true;
    farm.write(sale);

    ItemPanelForm move = farm.form(27, 98, 101, 2);
    double weighed = 0;
    for (int i = 0; i < 5; ++i) {
        move.animals[i].marked = true;
        weighed += move.animals[i].kg;
    }
    move.kg = QString::number(int(weighed) - 12);
    move.target_stable = 1;
    farm.write(move);

    ItemPanelForm gain = farm.form(23, 20, 104, 3);
    for (AnimalLine& a : gain.animals) a.marked = true;
    gain.kg = QStringLiteral("400");
    gain.amount = QStringLiteral("45");
    farm.write(gain);

    GroupEntryForm sows;
    sows.panel = 11;
    sows.movement = 51;
    sows.category = 210;
    sows.stable = 4;
    sows.date = QStringLiteral("20.2.2026");
    sows.document = QStringLiteral("202");
    sows.pieces = QStringLiteral("2");
    sows.price = QStringLiteral("14500");
    sows.partner = QStringLiteral("6300217801");
    sows.kg_entered = false;
    EXPECT_TRUE(write_group_entry(*farm.writer, lists, sows, farm.session.year));

    const QStringList after = farm.view();
    EXPECT_NE(before, after);
    // The moved calves now stand in stable 01: a line of their own.
    const auto in_stable_01 = [](const QString& line) { return line.startsWith("101 - Telata") && line.mid(38, 2) == "01"; };
    EXPECT_EQ(std::count_if(after.begin(), after.end(), in_stable_01), 1) << after.join('\n').toStdString();
    EXPECT_EQ(std::count_if(before.begin(), before.end(), in_stable_01), 0);

    StockList tables;
    QStringList herd;
    load_entry_stock(farm.session.database(), lists, 2, tables, herd);
    for (const StockLine& shown : farm.writer->stock().lines()) {
        const StockLine held = tables.stock(shown.category, shown.stable);
        EXPECT_EQ(shown.pieces, held.pieces) << shown.category << "/" << shown.stable;
        EXPECT_NEAR(shown.kg, held.kg, 0.005) << shown.category << "/" << shown.stable;
        EXPECT_NEAR(shown.crowns, held.crowns, 0.005) << shown.category << "/" << shown.stable;
    }
    EXPECT_EQ(tables.stock(101, 1).pieces, 5);
    EXPECT_EQ(tables.stock(101, 2).pieces, 60 + 2 - 5);
    EXPECT_EQ(tables.stock(102, 3).pieces, 48);
    EXPECT_EQ(tables.stock(104, 3).pieces, 21);
    EXPECT_EQ(herd.size(), farm.writer->herd_numbers().size());
}
