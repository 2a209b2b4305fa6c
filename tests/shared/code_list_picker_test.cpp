#include "shared/core/action_error.h"
#include "shared/widgets/code_list_picker.h"
#include "shared/core/module_state.h"
#include "support/temp_folder.h"
#include "ui_helpers.h"
#include "support/test_scope.h"

#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

using namespace morvel;

namespace {

class CodeLists : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = module_state().templates_folder;
        module_state().templates_folder = folder_.mkdir("sablony");
        folder_.write("sablony/okresy.cis", "\xEF\xBB\xBF"
                                            "CZ0100;Hlavní město Praha\n"
                                            "\n"
                                            "   \n"
                                            "CZ0201;Benešov\n"
                                            "A;B;C\n"
                                            "\"X;Y\";uvozovky\n"
                                            "jen klic\n"
                                            "ab;malá písmena\n"
                                            "CZ0210;Praha-východ\n");
    }
    void TearDown() override { module_state().templates_folder = saved_; }

    // Runs `act` on the picker once it is shown.
    static void when_shown(std::function<void(CodeListPicker*)> act) {
        auto poll = std::make_shared<std::function<void(int)>>();
        *poll = [act, poll](int left) {
            CodeListPicker* p = code_list_picker_instance();
            if (p && p->isVisible())
                return act(p);
            if (left > 0)
                QTimer::singleShot(10, morvel::test::test_scope(), [poll, left] { (*poll)(left - 1); });
        };
        QTimer::singleShot(0, morvel::test::test_scope(), [poll] { (*poll)(300); });
    }

    morvel::test::TempFolder folder_;
    QString saved_;
};

} // namespace

TEST_F(CodeLists, PickerAndLookupReadLinesTheirOwnWay) {
    const auto entries = load_code_list_file(code_list_path("okresy"));
    ASSERT_EQ(entries.size(), 6u);
    EXPECT_EQ(entries[0].klic, QStringLiteral("CZ0100"));  // byte-order mark dropped
    EXPECT_EQ(entries[2].klic, "A");
    EXPECT_EQ(entries[2].popis, "B");
    EXPECT_EQ(entries[3].klic, "X;Y");
    EXPECT_EQ(code_description("okresy", "A"), "B;C");
    EXPECT_EQ(code_description("okresy", "AB"), QStringLiteral("malá písmena"));
    EXPECT_EQ(code_description("okresy", "cz0201"), QStringLiteral("Benešov"));
    EXPECT_EQ(code_description("okresy", "nic"), "");
    EXPECT_EQ(code_description("chybi", "A"), "");
}

TEST_F(CodeLists, FiltersShowTheUnion) {
    const CodeEntry praha{"CZ0100", QStringLiteral("Hlavní město Praha")};
    const CodeEntry benesov{"CZ0201", QStringLiteral("Benešov")};
    EXPECT_TRUE(code_filter_accepts(praha, "", ""));
    EXPECT_TRUE(code_filter_accepts(praha, "10", ""));
    EXPECT_FALSE(code_filter_accepts(benesov, "10", ""));
    EXPECT_TRUE(code_filter_accepts(praha, "", "praha"));
    EXPECT_TRUE(code_filter_accepts(benesov, "0201", "praha"));
    EXPECT_FALSE(code_filter_accepts(benesov, "0100", "praha"));
}

TEST_F(CodeLists, PickReturnsTheChosenCode) {
    when_shown([](CodeListPicker* p) {
        p->description_filter()->setText(QStringLiteral("benešov"));
        morvel::test::press_key(p->description_filter(), Qt::Key_Return);
    });
    QString description = "před";
    EXPECT_EQ(pick_code_with_description("okresy", "", description), "CZ0201");
    EXPECT_EQ(description, QStringLiteral("Benešov"));
}

TEST_F(CodeLists, PresetKeyArrowsEscapeAndEmptyValue) {
    when_shown([](CodeListPicker* p) {
        EXPECT_EQ(p->current_entry().klic, "A");  // preset without regard to case
        EXPECT_TRUE(p->key_filter()->text().isEmpty());
        morvel::test::press_key(p->description_filter(), Qt::Key_Down);
        p->choose();
    });
    EXPECT_EQ(pick_code("okresy", "a"), "X;Y");

    when_shown([](CodeListPicker* p) { morvel::test::press_key(p->description_filter(), Qt::Key_Escape); });
    QString description = "beze změny";
    EXPECT_EQ(pick_code_with_description("okresy", "CZ0201", description), "CZ0201");
    EXPECT_EQ(description, QStringLiteral("beze změny"));

    when_shown([](CodeListPicker* p) { p->choose_empty(); });
    EXPECT_EQ(pick_code_with_description("okresy", "CZ0201", description), "");
    EXPECT_EQ(description, "");
}

TEST_F(CodeLists, UnknownKeyReturnsToTheRowOfTheLastReload) {
    when_shown([](CodeListPicker* p) { p->choose(); });
    EXPECT_EQ(pick_code("okresy", "CZ0210"), "CZ0210");
    when_shown([](CodeListPicker* p) { p->choose(); });
    EXPECT_EQ(pick_code("okresy", "neni"), "CZ0210");
}

TEST_F(CodeLists, MissingFileThrowsAndKeepsTheKey) {
    try {
        pick_code("neexistuje", "K1");
        FAIL() << "no error";
    } catch (const ActionError& error) {
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("Soubor nebyl nalezen: ")));
        EXPECT_TRUE(error.message().endsWith(QStringLiteral("neexistuje.cis")));
    }
}
