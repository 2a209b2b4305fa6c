#include "shared/core/module_state.h"
#include "shared/widgets/output_groups.h"
#include "support/temp_folder.h"

#include <QListWidget>
#include <QPointer>
#include <gtest/gtest.h>

using namespace morvel;

namespace {

class OutputGroups : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = module_state().templates_folder;
        module_state().templates_folder = folder_.mkdir("sablony");
        write_groups("[adresar_tisky]\nForm139=Přehled adres\nForm179=Obálka DL\nFSest001=Obálka C5\n"
                     "[jina]\nOkno1=První\nOkno2=Druhé\nOkno3=Třetí\nOkno4=Čtvrté\n");
        for (const char* name : {"TForm139", "TForm179", "TFSest001", "Okno1", "Okno3"}) {
            auto* window = new QWidget;
            window->setObjectName(name);
            register_output_window(window);
            windows_.push_back(window);
        }
    }
    void TearDown() override { module_state().templates_folder = saved_; }
    ~OutputGroups() override {
        for (const QPointer<QWidget>& window : windows_)
            delete window.data();  // those embedded went with their group window
    }
    void write_groups(const QByteArray& text) { folder_.write("sablony/skupiny.INI", text); }

    morvel::test::TempFolder folder_;
    QString saved_;
    std::vector<QPointer<QWidget>> windows_;
};

} // namespace

TEST_F(OutputGroups, ListFollowsTheFileAndEmbedsTheChosenWindow) {
    OutputGroupWindow group;
    group.prepare("adresar_tisky", QStringLiteral("Tiskové výstupy"));
    EXPECT_EQ(group.windowTitle(), QStringLiteral("Tiskové výstupy"));
    ASSERT_EQ(group.list()->count(), 3);
    EXPECT_EQ(group.list()->item(1)->text(), QStringLiteral("Obálka DL"));
    group.choose_row(1);
    QWidget* embedded = group.embedded();
    ASSERT_NE(embedded, nullptr);
    EXPECT_EQ(embedded->objectName(), "TForm179");
    EXPECT_EQ(embedded->parentWidget(), group.panel());
    EXPECT_FALSE(embedded->isWindow());
    group.reject();

    write_groups("[adresar_tisky]\nFSest001=Obálka C5\nForm139=Přehled adres\n");
    group.prepare("adresar_tisky", QStringLiteral("Tiskové výstupy"));
    ASSERT_EQ(group.list()->count(), 2);
    EXPECT_EQ(group.list()->item(0)->text(), QStringLiteral("Obálka C5"));
}

TEST_F(OutputGroups, PositionIsSharedByGroupsAndUnknownWindowsDoNothing) {
    OutputGroupWindow group;
    group.prepare("jina", "Jiná");
    group.list()->setCurrentRow(2);
    group.choose_row(2);
    EXPECT_EQ(group.embedded()->objectName(), "Okno3");
    group.choose_row(1);  // no such window: nothing changes
    EXPECT_EQ(group.embedded()->objectName(), "Okno3");
    group.reject();

    OutputGroupWindow other;
    other.prepare("adresar_tisky", "Adresy");
    EXPECT_EQ(other.list()->currentRow(), 2) << "the third entry again";
    other.list()->setCurrentRow(3 - 1);
    other.reject();

    group.prepare("chybi", "Nic");
    EXPECT_EQ(group.list()->count(), 0);
}

TEST_F(OutputGroups, PositionBeyondTheListStartsAtTheFirst) {
    OutputGroupWindow group;
    group.prepare("jina", "Jiná");
    group.list()->setCurrentRow(3);
    group.reject();
    group.prepare("adresar_tisky", "Adresy");
    EXPECT_EQ(group.list()->currentRow(), 0);
}
