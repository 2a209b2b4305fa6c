// Keys typed into the kit's fields as a user types them, in a dialog with a default button.
#include "shared/widgets/key_filters.h"
#include "shared/widgets/kv_edit.h"
#include "shared/widgets/program_frame.h"
#include "ui_helpers.h"

#include <QClipboard>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace morvel;

namespace {

// Keys of a case: printable characters are typed; these stand for the named keys.
constexpr char16_t k_home = 1, k_end = 2, k_select_all = 3, k_paste = 4, k_backtab = 5;
constexpr char16_t k_backspace = 8, k_tab = 9, k_enter = 13, k_esc = 27, k_delete = 127;

void send(QWidget* target, QChar c) {
    switch (c.unicode()) {
    case k_home: return QTest::keyClick(target, Qt::Key_Home);
    case k_end: return QTest::keyClick(target, Qt::Key_End);
    case k_select_all: return QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    case k_paste: return QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
    case k_backtab: return QTest::keyClick(target, Qt::Key_Backtab, Qt::ShiftModifier);
    case k_backspace: return QTest::keyClick(target, Qt::Key_Backspace);
    case k_tab: return QTest::keyClick(target, Qt::Key_Tab);
    case k_enter: return QTest::keyClick(target, Qt::Key_Return);
    case k_esc: return QTest::keyClick(target, Qt::Key_Escape);
    case k_delete: return QTest::keyClick(target, Qt::Key_Delete);
    default: return QTest::keyClick(target, char(c.unicode()));
    }
}

enum class Field { Integer3, Amount, Text, KvInteger3, KvText };

QLineEdit* make_field(Field kind, QWidget* owner) {
    if (kind == Field::KvInteger3 || kind == Field::KvText) {
        auto* e = new TkvEdit(owner);
        e->setEditType(kind == Field::KvText ? EditType::etString : EditType::etInteger);
        if (kind == Field::KvInteger3) e->setMaxLength(3);
        return e;
    }
    auto* e = new QLineEdit(owner);
    if (kind == Field::Integer3) attach_integer_filter(e, minus_never, 3);
    if (kind == Field::Amount) attach_decimal_filter(e, minus_first_only, 9, 2);
    if (kind == Field::Text) attach_length_filter(e, 30);
    return e;
}

// A dialog whose "OK" is the default button: before, the field under test, after.
struct EntryDialog {
    QDialog dialog;
    QLineEdit* before;
    QLineEdit* field;
    QLineEdit* after;
    QPushButton* ok;
    bool accepted = false;
    explicit EntryDialog(Field kind) {
        auto* layout = new QVBoxLayout(&dialog);
        before = new QLineEdit(&dialog);
        field = make_field(kind, &dialog);
        after = new QLineEdit(&dialog);
        ok = new QPushButton(QStringLiteral("OK"), &dialog);
        ok->setDefault(true);
        for (QWidget* w : {static_cast<QWidget*>(before), static_cast<QWidget*>(field), static_cast<QWidget*>(after),
                           static_cast<QWidget*>(ok)})
            layout->addWidget(w);
        QObject::connect(ok, &QPushButton::clicked, &dialog, [this] {
            accepted = true;
            dialog.accept();
        });
        test::show_active(&dialog);
    }
};

enum class Arrive { ByEnter, BySetFocus };

struct KeyCase {
    const char* title;
    Field kind;
    const char* prefilled;
    Arrive arrive;
    std::u16string keys;
    const char* shown;
    bool still_in_field;  // false: the focus went on (or the dialog closed)
    bool dialog_open;
};

class KeyboardKit : public ::testing::Test {
protected:
    void SetUp() override { apply_czech_formats(); }
};

} // namespace

TEST_F(KeyboardKit, KeysTypedIntoFieldsGiveWhatTheUserSees) {
    const KeyCase cases[] = {
        {"prefilled 0 replaced after Enter", Field::Integer3, "0", Arrive::ByEnter, u"321", "321", true, true},
        {"prefilled 0 replaced after a jump", Field::Integer3, "0", Arrive::BySetFocus, u"321", "321", true, true},
        {"typed 0 then Enter then 321 in a kit field", Field::KvInteger3, "0", Arrive::ByEnter, u"321", "321", true, true},
        {"selection of a full field replaced", Field::Integer3, "123", Arrive::BySetFocus, u"\x03" u"4", "4", true, true},
        {"Delete at the start", Field::Integer3, "123", Arrive::BySetFocus, u"\x01\x7f", "23", true, true},
        {"Delete in a kit field", Field::KvInteger3, "123", Arrive::BySetFocus, u"\x01\x7f", "23", true, true},
        {"Backspace at the end", Field::Integer3, "123", Arrive::BySetFocus, u"\x02\b", "12", true, true},
        {"a fourth digit refused", Field::Integer3, "123", Arrive::BySetFocus, u"\x01" u"9", "123", true, true},
        {"digit before the comma of full decimals", Field::Amount, "1,25", Arrive::BySetFocus, u"\x01" u"1", "11,25", true, true},
        {"third decimal refused", Field::Amount, "1,25", Arrive::BySetFocus, u"\x02" u"3", "1,25", true, true},
        {"minus in front of a number", Field::Amount, "12", Arrive::BySetFocus, u"\x01-", "-12", true, true},
        {"Tab leaves a full field", Field::Integer3, "", Arrive::BySetFocus, u"321\t", "321", false, true},
        {"Tab leaves a full kit field", Field::KvInteger3, "", Arrive::BySetFocus, u"321\t", "321", false, true},
        {"Shift+Tab leaves a full field", Field::Integer3, "", Arrive::BySetFocus, u"321\x05", "321", false, true},
        {"Enter moves on, not OK", Field::Integer3, "", Arrive::BySetFocus, u"343\r", "343", false, true},
        {"Enter in a kit field moves on", Field::KvText, "", Arrive::BySetFocus, u"AB\r", "AB", false, true},
        {"Esc from a full field closes", Field::Integer3, "", Arrive::BySetFocus, u"321\x1b", "321", true, false},
        {"Esc writes nothing into a text", Field::KvText, "", Arrive::BySetFocus, u"AB\x1b\x1b", "AB", true, false},
        {"Esc writes nothing into a guarded text", Field::Text, "", Arrive::BySetFocus, u"AB\x1b", "AB", true, false},
    };
    for (const KeyCase& c : cases) {
        EntryDialog d(c.kind);
        d.field->setText(QString::fromUtf8(c.prefilled));
        if (c.arrive == Arrive::ByEnter) {
            d.before->setFocus();
            send(d.before, QChar(k_enter));
        } else {
            d.field->setFocus();
        }
        if (!d.field->hasFocus()) {
            ADD_FAILURE() << c.title << ": the field did not get the focus";
            continue;
        }
        for (char16_t key : c.keys)
            send(QApplication::focusWidget() ? QApplication::focusWidget() : d.field, QChar(key));
        EXPECT_EQ(d.field->text(), QString::fromUtf8(c.shown)) << c.title;
        EXPECT_EQ(d.field->hasFocus(), c.still_in_field && c.dialog_open) << c.title;
        EXPECT_EQ(d.dialog.isVisible(), c.dialog_open) << c.title;
        EXPECT_FALSE(d.accepted) << c.title << ": Enter pressed the default button";
    }
}

TEST_F(KeyboardKit, PastedControlCharactersNeverReachTheText) {
    struct Case {
        Field kind;
        QString clipboard;
        const char* shown;
    } cases[] = {
        {Field::Integer3, QStringLiteral("1\x1b\x7f" "2"), "12"},
        {Field::Amount, QStringLiteral("1\x1b" "2,\x08" "5"), "12,5"},
        {Field::Text, QStringLiteral("A\x1b\tB\r\nC\x7f"), "A B C"},
        {Field::KvText, QStringLiteral("A\x1b\tB\r\nC\x7f"), "A B C"},
        {Field::KvInteger3, QStringLiteral("4\x08" "5\x1b"), "45"},
    };
    for (const Case& c : cases) {
        EntryDialog d(c.kind);
        d.field->setFocus();
        QApplication::clipboard()->setText(c.clipboard);
        send(d.field, QChar(k_paste));
        EXPECT_EQ(d.field->text(), QString::fromUtf8(c.shown)) << c.shown;
    }
    // A plain field of any window: the control characters are dropped, the rest is pasted.
    EntryDialog d(Field::Text);
    d.after->setFocus();
    QApplication::clipboard()->setText(QStringLiteral("Nov\x1b\x1b" "ák"));
    send(d.after, QChar(k_paste));
    EXPECT_EQ(d.after->text(), QStringLiteral("Novák"));
}

TEST_F(KeyboardKit, EnterKeepsItsMeaningWhereAWindowGivesItOne) {
    // A handler that moves the focus itself is not followed by a second move.
    EntryDialog d(Field::Text);
    QObject::connect(d.before, &QLineEdit::returnPressed, d.after, [&] { d.after->setFocus(); });
    d.before->setFocus();
    send(d.before, QChar(k_enter));
    EXPECT_TRUE(d.after->hasFocus());

    // Enter on a focused button presses it.
    d.ok->setFocus();
    send(d.ok, QChar(k_enter));
    EXPECT_TRUE(d.accepted);

    // A read-only list's Enter still reaches the window (a pick list's choice).
    QDialog pick;
    auto* layout = new QVBoxLayout(&pick);
    auto* grid = new QTableWidget(2, 1, &pick);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* choose = new QPushButton(QStringLiteral("Vybrat"), &pick);
    choose->setDefault(true);
    layout->addWidget(grid);
    layout->addWidget(choose);
    bool chosen = false;
    QObject::connect(choose, &QPushButton::clicked, &pick, [&] { chosen = true; });
    test::show_active(&pick);
    grid->setFocus();
    send(grid, QChar(k_enter));
    EXPECT_TRUE(chosen);
}

TEST_F(KeyboardKit, EnterPressesTheFocusedButtonOfAnyWindow) {
    QWidget window;  // not a dialog: no button is a default one
    auto* layout = new QVBoxLayout(&window);
    auto* push = new QPushButton(QStringLiteral("Pokračovat..."), &window);
    auto* tool = new QToolButton(&window);
    tool->setText(QStringLiteral("Účetnictví"));
    tool->setFocusPolicy(Qt::StrongFocus);
    layout->addWidget(push);
    layout->addWidget(tool);
    int pushed = 0, tooled = 0;
    QObject::connect(push, &QPushButton::clicked, [&] { ++pushed; });
    QObject::connect(tool, &QToolButton::clicked, [&] { ++tooled; });
    test::show_active(&window);
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(push), static_cast<QAbstractButton*>(tool)}) {
        b->setFocus();
        send(b, QChar(k_enter));
    }
    EXPECT_EQ(pushed, 1);
    EXPECT_EQ(tooled, 1);
}

TEST_F(KeyboardKit, TheFocusedButtonShowsItsFrameFromTheStart) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* first = new QPushButton(QStringLiteral("Mzdy"), &window);
    auto* second = new QPushButton(QStringLiteral("Zásoby"), &window);
    layout->addWidget(first);
    layout->addWidget(second);
    test::show_active(&window);
    first->setFocus(Qt::OtherFocusReason);  // as a window focuses its control on opening
    const QImage focused = first->grab().toImage();
    second->setFocus(Qt::OtherFocusReason);
    EXPECT_NE(first->grab().toImage(), focused) << "the focus is not to be seen";
}

TEST_F(KeyboardKit, GridsTakeEnterToTheNextCellAndTabOutAtTheirEnds) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* before = new QLineEdit(&window);
    auto* grid = new QTableWidget(2, 2, &window);
    auto* after = new QLineEdit(&window);
    grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked);
    grid->setTabKeyNavigation(true);
    for (QWidget* w : {static_cast<QWidget*>(before), static_cast<QWidget*>(grid), static_cast<QWidget*>(after)})
        layout->addWidget(w);
    test::show_active(&window);
    grid->setFocus();
    grid->setCurrentCell(0, 0);
    for (const char* typed : {"a", "b", "c"}) {
        QTest::keyClicks(QApplication::focusWidget(), typed);
        send(QApplication::focusWidget(), QChar(k_enter));
    }
    auto text = [grid](int r, int c) { return grid->item(r, c) ? grid->item(r, c)->text() : QString(); };
    EXPECT_EQ(text(0, 0), "a");
    EXPECT_EQ(text(0, 1), "b");  // not typed over the first cell
    EXPECT_EQ(text(1, 0), "c");  // the line's end goes on to the next line
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(grid->currentColumn(), 1);

    send(QApplication::focusWidget(), QChar(k_tab));  // out of the last cell
    EXPECT_TRUE(after->hasFocus());
    grid->setFocus();
    grid->setCurrentCell(0, 0);
    send(grid, QChar(k_backtab));  // out of the first cell, not round to the last
    EXPECT_TRUE(before->hasFocus());
}

TEST_F(KeyboardKit, EnterInAReadOnlyListAndCtrlEnterPressTheShownVybrat) {
    for (const bool shown : {true, false}) {
        QDialog pick;
        auto* layout = new QVBoxLayout(&pick);
        auto* list = new QTableWidget(2, 1, &pick);
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        auto* choose = new QPushButton(QStringLiteral("Vybrat"), &pick);
        choose->setObjectName(QStringLiteral("btVybrat"));
        choose->setAutoDefault(false);
        choose->setVisible(shown);
        layout->addWidget(list);
        layout->addWidget(choose);
        auto* filter = new QLineEdit(&pick);
        layout->addWidget(filter);
        int chosen = 0;
        QObject::connect(choose, &QPushButton::clicked, &pick, [&] { ++chosen; });
        test::show_active(&pick);
        list->setFocus();
        list->setCurrentCell(1, 0);
        send(list, QChar(k_enter));
        filter->setFocus();
        QTest::keyClick(filter, Qt::Key_Return, Qt::ControlModifier);  // from any control
        EXPECT_EQ(chosen, shown ? 2 : 0);
        EXPECT_TRUE(pick.isVisible());  // Enter is no Esc: the window stays unless the pick closes it
    }
}
