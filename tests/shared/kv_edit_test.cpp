#include "shared/widgets/kv_combo_box.h"
#include "shared/widgets/kv_edit.h"
#include "shared/widgets/program_frame.h"
#include "ui_helpers.h"

#include <QClipboard>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace morvel;
using morvel::test::answer_next_box;
using morvel::test::press_key;
using morvel::test::type_keys;

namespace {

const QDateTime fixed_now(QDate(2024, 5, 20), QTime(10, 30, 0));

// A small entry window: three typed fields and a combo box in tab order.
struct EntryWindow {
    QWidget window;
    TkvEdit* first;
    TkvEdit* second;
    TkvComboBox* combo;
    TkvEdit* third;
    EntryWindow() {
        auto* layout = new QVBoxLayout(&window);
        first = new TkvEdit(&window);
        second = new TkvEdit(&window);
        combo = new TkvComboBox(&window);
        third = new TkvEdit(&window);
        first->setObjectName("Edit1");
        second->setObjectName("Edit2");
        third->setObjectName("Edit3");
        combo->addItems({"a", "b", "c"});
        for (QWidget* w : {static_cast<QWidget*>(first), static_cast<QWidget*>(second),
                           static_cast<QWidget*>(combo), static_cast<QWidget*>(third)})
            layout->addWidget(w);
        for (TkvEdit* e : {first, second, third})
            e->setClock([] { return fixed_now; });
        morvel::test::show_active(&window);
    }
};

TkvEdit* typed_field(EditType kind, bool negative = false) {
    auto* edit = new TkvEdit;
    edit->setEditType(kind);
    edit->setNegative(negative);
    edit->setClock([] { return fixed_now; });
    return edit;
}

QString typed(EditType kind, const QString& keys, bool negative = false) {
    std::unique_ptr<TkvEdit> edit(typed_field(kind, negative));
    type_keys(edit.get(), keys);
    return edit->text();
}

QString pasted(EditType kind, const QString& clip) {
    std::unique_ptr<TkvEdit> edit(typed_field(kind));
    QApplication::clipboard()->setText(clip);
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QString(QChar(22)));
    QApplication::sendEvent(edit.get(), &paste);
    return edit->text();
}

class TkvEditTest : public ::testing::Test {
protected:
    void SetUp() override { apply_czech_formats(); }
};

} // namespace

TEST_F(TkvEditTest, EachKindKeepsOnlyItsCharacters) {
    struct Case {
        EditType kind;
        const char* keys;
        const char* result;
    } cases[] = {
        {EditType::etString, "Ab 1,-x", "Ab 1,-x"},
        {EditType::etInteger, "12a3,4", "1234"},
        {EditType::etFloat, "12a,5x,3", "12,35"},
        {EditType::etCurrency, "1.25", "1,25"},  // a point is the decimal comma
        {EditType::etDate, "1,1,2024", "1.1.2024"},
        {EditType::etDateTime, "1.1.2024 8:15", "1.1.2024 8:15"},
        {EditType::etTime, "8,15x", "8:15"},
        {EditType::etBarCode, "CZ123 45", "12345"},
        {EditType::etPeriod, "7,30", "7:30"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(typed(c.kind, QString::fromUtf8(c.keys)), QString::fromUtf8(c.result)) << c.keys;
}

TEST_F(TkvEditTest, PastedTextIsFilteredAsTyped) {
    EXPECT_EQ(pasted(EditType::etInteger, "12 345 Kč"), QStringLiteral("12345"));
    EXPECT_EQ(pasted(EditType::etFloat, "1,5,7abc"), QStringLiteral("1,75"));
    EXPECT_EQ(pasted(EditType::etBarCode, "+420 ěšč-12\n3"), QStringLiteral("420123"));
    EXPECT_EQ(pasted(EditType::etDate, "1-2.3.2024"), QStringLiteral("12.3.2024"));
    EXPECT_EQ(pasted(EditType::etString, "řádek\nnový"), QStringLiteral("řádek nový"));
}

TEST_F(TkvEditTest, CzechTopRowGivesDigitsInNumberKinds) {
    const QString row = QStringLiteral("+ěščřžýáíé");
    EXPECT_EQ(typed(EditType::etInteger, row), QStringLiteral("1234567890"));
    EXPECT_EQ(typed(EditType::etBarCode, row), QStringLiteral("1234567890"));
    EXPECT_EQ(typed(EditType::etString, row), row);
}

TEST_F(TkvEditTest, MinusGoesToTheFrontOnceAndKeepsTheCaret) {
    std::unique_ptr<TkvEdit> edit(typed_field(EditType::etInteger, true));
    type_keys(edit.get(), "1234");
    edit->setCursorPosition(2);
    type_keys(edit.get(), "-");
    EXPECT_EQ(edit->text(), QStringLiteral("-1234"));
    EXPECT_EQ(edit->cursorPosition(), 3);
    type_keys(edit.get(), "-");
    EXPECT_EQ(edit->text(), QStringLiteral("-1234"));
    EXPECT_EQ(typed(EditType::etInteger, "12-", false), QStringLiteral("12"));
}

TEST_F(TkvEditTest, SecondCommaJumpsBehindTheFirst) {
    std::unique_ptr<TkvEdit> edit(typed_field(EditType::etFloat));
    type_keys(edit.get(), "12,5");
    edit->setCursorPosition(0);
    type_keys(edit.get(), ",");
    EXPECT_EQ(edit->text(), QStringLiteral("12,5"));
    EXPECT_EQ(edit->cursorPosition(), 3);
}

TEST_F(TkvEditTest, MinusStepsDatesAndTimesBack) {
    EXPECT_EQ(typed(EditType::etDate, "1.3.2024-"), QStringLiteral("29.2.2024"));
    EXPECT_EQ(typed(EditType::etDate, "xx-"), QStringLiteral("19.5.2024"));
    EXPECT_EQ(typed(EditType::etDateTime, "1.1.2024 8:00-"), QStringLiteral("31.12.2023 8:00:00"));
    EXPECT_EQ(typed(EditType::etTime, "0:30-"), QStringLiteral("23:30:00"));
    EXPECT_EQ(typed(EditType::etTime, "-"), QStringLiteral("9:30:00"));
}

TEST_F(TkvEditTest, PageUpInTimeWrapsPastMidnight) {
    std::unique_ptr<TkvEdit> edit(typed_field(EditType::etTime));
    edit->setText("23:30");
    press_key(edit.get(), Qt::Key_PageUp);
    EXPECT_EQ(edit->text(), QStringLiteral("0:30:00"));
    press_key(edit.get(), Qt::Key_PageDown);
    EXPECT_EQ(edit->text(), QStringLiteral("23:30:00"));
}

TEST_F(TkvEditTest, ExitNormalisesByKind) {
    struct Case {
        EditType kind;
        const char* text;
        const char* result;
        const char* message;
    } cases[] = {
        {EditType::etDate, "15.3.", "15.3.2024", ""},
        {EditType::etDate, "7", "7.5.2024", ""},
        {EditType::etDate, "1.1.24", "1.1.2024", ""},
        {EditType::etDate, "31.2.2024", "31.2.2024", "Hodnota 31.2.2024 není platné datum"},
        {EditType::etDate, "", "", ""},
        {EditType::etDateTime, "3", "3.5.2024", ""},
        {EditType::etDateTime, "3.5.2024 7:05", "3.5.2024 7:05:00", ""},
        {EditType::etDateTime, "3.5.2024 25:00", "3.5.2024 25:00", "Není platné datum nebo datum a čas"},
        {EditType::etTime, "8", "8:00:00", ""},
        {EditType::etTime, "8:", "8:00:00", ""},
        {EditType::etTime, "8:75", "8:75", "Není platný čas"},
        {EditType::etPeriod, "", "0:00", ""},
        {EditType::etPeriod, ":30", "0:30", ""},
        {EditType::etPeriod, "8", "8:00", ""},
        {EditType::etPeriod, "8:", "8:00", ""},
        {EditType::etPeriod, "5:7", "5:07", ""},
        {EditType::etPeriod, "1:75", "1:00", "Maximální počet minut je 59"},
        {EditType::etInteger, "", "", "Není platné celé číslo"},
        {EditType::etInteger, "-12", "-12", ""},
        {EditType::etInteger, "99999999999", "99999999999", "Není platné celé číslo"},
        {EditType::etFloat, "", "", "Není platné číslo"},
        {EditType::etFloat, "12,5", "12,5", ""},
        {EditType::etCurrency, "-3", "-3,00", ""},
        {EditType::etCurrency, "12,345", "12,35", ""},
        {EditType::etCurrency, "1a", "1a", "Není platné měna"},
        {EditType::etBarCode, "", "", ""},
    };
    for (const Case& c : cases) {
        const ExitCheck check = check_on_exit(c.kind, QString::fromUtf8(c.text), fixed_now);
        EXPECT_EQ(check.text, QString::fromUtf8(c.result)) << c.text;
        EXPECT_EQ(check.message, QString::fromUtf8(c.message)) << c.text;
    }
    EXPECT_TRUE(check_on_exit(EditType::etInteger, "", fixed_now).keep_focus);
    EXPECT_FALSE(check_on_exit(EditType::etPeriod, "1:75", fixed_now).keep_focus);
}

TEST_F(TkvEditTest, EnterMovesTheFocusAndNeverReachesTheText) {
    EntryWindow w;
    w.first->setFocus();
    ASSERT_TRUE(w.first->hasFocus());
    type_keys(w.first, "abc");
    press_key(w.first, Qt::Key_Return);
    EXPECT_TRUE(w.second->hasFocus());
    EXPECT_EQ(w.first->text(), QStringLiteral("abc"));
    press_key(w.second, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(w.combo->hasFocus());
    press_key(w.combo, Qt::Key_Return);
    EXPECT_TRUE(w.third->hasFocus());
}

TEST_F(TkvEditTest, ArrowsMoveOnlyWhenAsked) {
    EntryWindow w;
    w.second->setFocus();
    press_key(w.second, Qt::Key_Up);
    EXPECT_TRUE(w.second->hasFocus()) << "saEnter leaves the arrows alone";
    w.second->setSwitchAmong(SwitchAmong::saBoth);
    press_key(w.second, Qt::Key_Up);
    EXPECT_TRUE(w.first->hasFocus());
    w.combo->setSwitchAmong(SwitchAmong::saUpDown);
    w.combo->setFocus();
    press_key(w.combo, Qt::Key_Down);
    EXPECT_TRUE(w.third->hasFocus());
    EXPECT_EQ(w.combo->currentIndex(), 0);
}

TEST_F(TkvEditTest, LeavingAnEmptyIntegerFieldWarnsAndKeepsTheFocus) {
    EntryWindow w;
    w.first->setEditType(EditType::etInteger);
    w.second->setEditType(EditType::etInteger);  // also empty: must not start a ping-pong
    w.first->setFocus();
    auto answered = answer_next_box();
    press_key(w.first, Qt::Key_Return);
    morvel::test::wait_until([&] { return answered->seen && w.first->hasFocus(); }, 2000);
    ASSERT_TRUE(answered->seen);
    EXPECT_EQ(answered->text, QStringLiteral("Není platné celé číslo"));
    EXPECT_TRUE(w.first->hasFocus());
    QApplication::processEvents();
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<QMessageBox*>(top) && top->isVisible()) << "no second message";
}

// A filter's bound left empty means every one: it is left without a word, what is typed is checked.
TEST_F(TkvEditTest, AFieldThatMayStayEmptyIsLeftEmptyAndCheckedWhenTyped) {
    EntryWindow w;
    w.first->setEditType(EditType::etInteger);
    w.first->setMayStayEmpty(true);
    w.first->setFocus();
    press_key(w.first, Qt::Key_Return);
    EXPECT_TRUE(w.second->hasFocus());
    for (QWidget* top : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<QMessageBox*>(top) && top->isVisible()) << "no message for the empty bound";

    w.first->setFocus();
    w.first->setText("-");
    auto answered = answer_next_box();
    press_key(w.first, Qt::Key_Return);
    morvel::test::wait_until([&] { return answered->seen && w.first->hasFocus(); }, 2000);
    EXPECT_EQ(answered->text, QStringLiteral("Není platné celé číslo"));
}

TEST_F(TkvEditTest, ChangeMarksTheParentTag) {
    EntryWindow w;
    w.first->setParentTagOnChange(7);
    type_keys(w.first, "x");
    EXPECT_EQ(w.window.property("tag").toInt(), 7);
}

TEST(TkvMemo, ArrowsLeaveOnlyFromTheLastOrFirstLine) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* before = new TkvEdit(&window);
    auto* memo = new TkvMemo(&window);
    auto* after = new TkvEdit(&window);
    layout->addWidget(before);
    layout->addWidget(memo);
    layout->addWidget(after);
    memo->setSwitchAmong(SwitchAmong::saUpDown);
    morvel::test::show_active(&window);
    memo->setPlainText("jedna\ndva\ntri");
    memo->setFocus();
    QTextCursor cursor = memo->textCursor();
    cursor.setPosition(7);  // on the middle line
    memo->setTextCursor(cursor);
    press_key(memo, Qt::Key_Down);
    EXPECT_TRUE(memo->hasFocus());
    EXPECT_EQ(memo->textCursor().blockNumber(), 2);
    press_key(memo, Qt::Key_Down);
    EXPECT_TRUE(after->hasFocus());
}
