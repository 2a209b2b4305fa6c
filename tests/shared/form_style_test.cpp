#include "shared/widgets/edit_focus.h"
#include "shared/widgets/form_style.h"
#include "shared/widgets/kv_edit.h"
#include "shared/widgets/striped_rows.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <gtest/gtest.h>

using namespace morvel;

TEST(StyleForm, FormAndPanelColours) {
    EXPECT_EQ(form_colour(12), style_colour::green);
    EXPECT_EQ(form_colour(3), style_colour::info);
    EXPECT_EQ(form_colour(7), style_colour::base);
    EXPECT_EQ(panel_colour(14, "pnTlacitka"), style_colour::alert);
    EXPECT_EQ(panel_colour(0, "pnFiltrT"), style_colour::filter_title);
    EXPECT_EQ(panel_colour(0, "pnfiltr"), style_colour::base);
    EXPECT_EQ(panel_colour(0, "PNTLACITKA2"), style_colour::sky_blue);
    EXPECT_EQ(panel_colour(0, "pnUpravitX"), style_colour::edit_panel);
    EXPECT_EQ(panel_colour(0, "pnHlava"), style_colour::grey);
    EXPECT_FALSE(panel_colour(7, "pnHlava").isValid()) << "other digits keep the colour";
}

TEST(StyleForm, AppliesToTheWindowsParts) {
    QWidget form;
    set_widget_tag(&form, 12);
    form.setProperty("helpContext", 3);
    auto* panel = new QFrame(&form);
    panel->setObjectName("pnFiltr");
    auto* plain = new QLineEdit(&form);
    plain->setReadOnly(true);
    auto* own = new TkvEdit(&form);
    own->setReadOnly(true);
    const QColor own_before = edit_background(own);
    auto* faults = new QPlainTextEdit(&form);
    faults->setObjectName("ScChyby");
    auto* grid_edit = new QTableView(&form);
    set_widget_tag(grid_edit, 11);
    auto* grid_view = new QTableView(&form);
    set_widget_tag(grid_view, 10);
    style_form(&form);
    EXPECT_EQ(form.palette().color(QPalette::Window), style_colour::green);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Oprava záznamu"));
    EXPECT_EQ(panel->palette().color(QPalette::Window), style_colour::green);
    EXPECT_EQ(edit_background(plain), style_colour::read_only);
    EXPECT_EQ(edit_background(own), own_before);
    EXPECT_TRUE(faults->isReadOnly());
    EXPECT_EQ(faults->palette().color(QPalette::Text), QColor(Qt::red));
    EXPECT_NE(grid_edit->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_FALSE(grid_edit->verticalHeader()->isHidden());
    EXPECT_EQ(grid_view->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_TRUE(grid_view->verticalHeader()->isHidden());
}

TEST(StyleForm, ComboPrefixAndButtonWithoutMenu) {
    QComboBox combo;
    combo.addItems({"Praha", "Pr", "Brno"});
    EXPECT_EQ(find_combo_prefix(&combo, "Br", 2), 2);
    EXPECT_EQ(find_combo_prefix(&combo, "Pr", 10), 1) << "n beyond the item compares the whole item";
    EXPECT_EQ(find_combo_prefix(&combo, "pr", 2), -1);
    QPushButton button;
    popup_button_menu(&button);  // nothing happens
}

TEST(StripedRows, EvenRecordsStripedAndCurrentRowHighlighted) {
    QStandardItemModel model(4, 2);
    model.setHorizontalHeaderLabels({"Text", "Znacka"});
    model.setData(model.index(1, 1), true);
    QTableView grid;
    grid.setModel(&model);
    grid.setItemDelegate(new StripedRowDelegate(&grid));
    grid.setCurrentIndex(model.index(2, 0));
    grid.resize(300, 200);
    grid.show();
    const QImage image = grid.viewport()->grab().toImage();
    const auto colour_at_row = [&](int row) {
        const QRect cell = grid.visualRect(model.index(row, 0));
        return image.pixelColor(cell.left() + 3, cell.center().y());
    };
    EXPECT_EQ(colour_at_row(1), style_colour::stripe);
    EXPECT_EQ(colour_at_row(2), style_colour::highlight);
    EXPECT_NE(colour_at_row(0), style_colour::stripe);
    EXPECT_EQ(colour_at_row(3), style_colour::stripe);
}
