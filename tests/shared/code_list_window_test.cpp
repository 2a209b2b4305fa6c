#include "grid_fixture.h"
#include "shared/widgets/grid_helpers/code_list_window.h"
#include "shared/widgets/grid_helpers/detail_dialog.h"
#include "shared/widgets/grid_helpers/grid_changes.h"
#include "shared/widgets/kv_edit.h"
#include "ui_helpers.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace morvel {
namespace {

// A code list over the fixture's table that counts what its actions ran.
class DemoList : public CodeListWindow {
public:
    explicit DemoList(store::TableModel* model) : CodeListWindow("TFDemo", "Demo") {
        add_action("acPridat", "Přidat", [this] { add(); });
        add_action("acUpravit", "Upravit", [this] { edit(); });
        add_action("acSmazat", "Smazat", [this] { remove(); });
        add_action("acTisk", "Tisk", [this] { print(); });
        set_model(model);
    }
    void add() override { insert_and_locate(*model(), grid(), {{"Nazev", "Nová"}}); }
    void edit() override { ++edits; }
    void remove() override { delete_and_relocate(*model(), grid()); }
    int edits = 0;
};

TEST(CodeListWindow, EnterAndDoubleClickEditAndTheButtonsFollowTheRows) {
    test::GridFixture f;
    f.open();
    DemoList list(f.model.get());
    test::show_active(&list);
    auto* edit_button = list.findChild<QPushButton*>("btUpravit");
    ASSERT_NE(edit_button, nullptr);
    EXPECT_FALSE(edit_button->isEnabled());
    EXPECT_FALSE(list.action("acSmazat")->isEnabled());
    test::press_key(list.grid(), Qt::Key_Return);
    EXPECT_EQ(list.edits, 0);

    list.findChild<QPushButton*>("btPridat")->click();
    EXPECT_EQ(f.model->rowCount(), 1);
    EXPECT_TRUE(edit_button->isEnabled());
    test::press_key(list.grid(), Qt::Key_Return);
    emit list.grid()->doubleClicked(list.grid()->currentIndex());
    EXPECT_EQ(list.edits, 2);

    list.findChild<QPushButton*>("btSmazat")->click();
    EXPECT_EQ(f.model->rowCount(), 0);
    EXPECT_FALSE(edit_button->isEnabled());
    test::press_key(&list, Qt::Key_Escape);
    EXPECT_FALSE(list.isVisible());
    EXPECT_EQ(list.result(), QDialog::Rejected);
}

TEST(DetailDialog, SaveIsEnabledOnlyWithoutMessages) {
    DetailDialog detail("TFDemoDet", "Demo detail");
    detail.set_messages({"Není číslo", "Číslo již existuje"});
    EXPECT_FALSE(detail.save_button()->isEnabled());
    EXPECT_EQ(detail.message_lines(), QStringList({"Není číslo", "Číslo již existuje"}));
    detail.show();
    detail.save_action()->trigger();
    EXPECT_TRUE(detail.isVisible());
    detail.set_messages({});
    EXPECT_TRUE(detail.save_button()->isEnabled());
    EXPECT_FALSE(detail.messages()->isVisible());
    detail.save_button()->click();
    EXPECT_EQ(detail.result(), QDialog::Accepted);
}

} // namespace
} // namespace morvel
