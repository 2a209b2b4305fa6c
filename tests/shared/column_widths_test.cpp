#include "grid_fixture.h"

#include "shared/widgets/grid_helpers/column_widths.h"

#include <QHeaderView>

#include <gtest/gtest.h>

using namespace morvel;

TEST(ColumnWidths, ColumnsTakeTheirFieldsWidthOrTheirHeaderBeforeAnyRowIsRead) {
    test::GridFixture f;
    f.db.createTable(store::TableBuilder("Adresy").text("Ico", 8).text("Nazev", 30).text("Su", 3).money("Castka"));
    store::TableCursor cursor(f.db, "Adresy");
    store::TableModel model(cursor);
    model.setColumns({{"Ico", "IČO", {}}, {"Nazev", "Název", {}}, {"Su", "Syntetický účet", {}}, {"Castka", "Kč", {}}});
    f.grid.setModel(&model);
    fit_columns_to_fields(&f.grid);

    const QFontMetrics cells = f.grid.fontMetrics();
    const QFontMetrics headers = f.grid.horizontalHeader()->fontMetrics();
    EXPECT_GT(f.grid.columnWidth(0), cells.horizontalAdvance("27074358"));  // not "27…"
    EXPECT_GT(f.grid.columnWidth(1), cells.horizontalAdvance(QString(30, 'x')));
    EXPECT_GT(f.grid.columnWidth(2), headers.horizontalAdvance("Syntetický účet"));  // the header is wider
    EXPECT_GT(f.grid.columnWidth(3), cells.horizontalAdvance("-999 999 999,99"));
    EXPECT_LT(f.grid.columnWidth(2), f.grid.columnWidth(1));
}

TEST(ColumnWidths, GridsShowAmountsInCzechForm) {
    const struct {
        double value;
        const char* text;
    } cases[] = {{0, "0,00"},           {1234.5, "1 234,50"},      {-1234567.891, "-1 234 567,89"},
                 {-0.001, "0,00"},      {999999.999, "1 000 000,00"}, {12.3, "12,30"}};
    for (const auto& c : cases) EXPECT_EQ(store::TableModel::defaultText(c.value), c.text) << c.value;
}
