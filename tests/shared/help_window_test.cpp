#include "shared/widgets/help_window.h"
#include "shared/core/module_state.h"
#include "support/temp_folder.h"
#include "ui_helpers.h"
#include "support/test_scope.h"

#include <QAction>
#include <QStatusBar>
#include <QTextBrowser>
#include <QTimer>
#include <gtest/gtest.h>

using namespace morvel;

TEST(HelpWindow, PagePathsOfTopics) {
    EXPECT_EQ(help_page_path("/opt/m", "uc_denik"), "/opt/m/_napoveda/uc_denik.html");
    EXPECT_EQ(help_page_path("/opt/m", "  "), "/opt/m/_napoveda/none.html");
    EXPECT_EQ(help_page_path("/opt/m", ""), "/opt/m/_napoveda/none.html");
    EXPECT_EQ(help_page_path("/opt/m", " uc"), "/opt/m/_napoveda/ uc.html");
    EXPECT_EQ(help_page_path("/opt/m", "ma\\zuctovani"), "/opt/m/_napoveda/ma/zuctovani.html");
    EXPECT_EQ(page_file_of_location("file:///opt/m/_napoveda/page.html#part"), "/opt/m/_napoveda/page.html");
    EXPECT_EQ(page_file_of_location("FILE:///opt/m/a.html"), "/opt/m/a.html");
}

TEST(HelpWindow, EditorCommandIsAnArgumentList) {
    EXPECT_FALSE(help_editor_command("  ", "/p/a.html"));
    const auto plain = help_editor_command("kate", "/p/a b.html");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->program, "kate");
    EXPECT_EQ(plain->arguments, QStringList{"/p/a b.html"});
    const auto placed = help_editor_command("\"/usr/bin/my editor\" --line 1 %f --new; rm -rf x", "/p/x.html");
    ASSERT_TRUE(placed);
    EXPECT_EQ(placed->program, "/usr/bin/my editor");
    EXPECT_EQ(placed->arguments, (QStringList{"--line", "1", "/p/x.html", "--new;", "rm", "-rf", "x"}));
}

namespace {

class HelpPages : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = module_state();
        module_state().install_root = folder_.path();
        folder_.write("_napoveda/none.html", "<html><head><title>none</title></head><body>Bez tématu</body></html>");
        folder_.write("_napoveda/index.html", "<html><body>Obsah</body></html>");
        folder_.write("_napoveda/uc_test.html",
                      "<html><head><title>uc_test.html</title></head><body><a href=\"index.html\">Domů</a></body></html>");
        install_help_key();
    }
    void TearDown() override { module_state() = saved_; }

    // Records what the help window shows once it is up, then closes it.
    static std::shared_ptr<QString> record_and_close(std::function<void(HelpWindow*)> also = {}) {
        auto seen = std::make_shared<QString>();
        auto poll = std::make_shared<std::function<void(int)>>();
        *poll = [seen, poll, also](int left) {
            HelpWindow* w = help_window_instance();
            if (w && w->isVisible()) {
                *seen = w->browser()->source().toLocalFile();
                if (also)
                    also(w);
                w->reject();
                return;
            }
            if (left > 0)
                QTimer::singleShot(10, morvel::test::test_scope(), [poll, left] { (*poll)(left - 1); });
        };
        QTimer::singleShot(0, morvel::test::test_scope(), [poll] { (*poll)(300); });
        return seen;
    }

    morvel::test::TempFolder folder_;
    ModuleState saved_;
};

} // namespace

TEST_F(HelpPages, F1OpensThePageOfTheActiveWindow) {
    QWidget window;
    set_help_topic(&window, "uc_test");
    morvel::test::show_active(&window);
    QString status;
    bool back_enabled = true;
    auto seen = record_and_close([&](HelpWindow* w) {
        status = w->status_bar()->currentMessage();
        back_enabled = w->findChild<QAction*>("acZpatky")->isEnabled();
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Nápověda"));
        EXPECT_FALSE(w->findChild<QAction*>("acUpravit")->isVisible());
    });
    morvel::test::press_key(&window, Qt::Key_F1);
    EXPECT_EQ(*seen, folder_.file("_napoveda/uc_test.html"));
    EXPECT_EQ(status, QStringLiteral(" uc_test   |   Nápovědu si můžete vytisknout tlačítkem Náhled."));
    EXPECT_FALSE(back_enabled) << "nothing to go back to on the first page";
}

TEST_F(HelpPages, BlankTopicOpensNonePageAndBackFollowsLinks) {
    QWidget window;
    set_help_topic(&window, "   ");
    morvel::test::show_active(&window);
    auto seen = record_and_close();
    morvel::test::press_key(&window, Qt::Key_F1);
    EXPECT_EQ(*seen, folder_.file("_napoveda/none.html"));

    bool back_after_link = false, back_after_return = true;
    seen = record_and_close([&](HelpWindow* w) {
        w->findChild<QAction*>("acDomu")->trigger();
        back_after_link = w->findChild<QAction*>("acZpatky")->isEnabled();
        w->findChild<QAction*>("acZpatky")->trigger();
        back_after_return = w->findChild<QAction*>("acZpatky")->isEnabled();
    });
    show_help("uc_test");
    EXPECT_TRUE(back_after_link);
    EXPECT_FALSE(back_after_return);
}

TEST_F(HelpPages, MissingEditorGivesAMessage) {
    auto seen = record_and_close([](HelpWindow* w) {
        auto answered = morvel::test::answer_next_box();
        w->edit_page("");
        EXPECT_TRUE(answered->seen);
        EXPECT_TRUE(answered->text.startsWith(QStringLiteral("Editor nápovědy není nastaven")));
        answered = morvel::test::answer_next_box();
        w->edit_page("/nonexistent/editor-program");
        EXPECT_TRUE(answered->text.startsWith(QStringLiteral("Editor nápovědy nelze spustit")));
    });
    show_help("uc_test");
    EXPECT_FALSE(seen->isEmpty());
}
