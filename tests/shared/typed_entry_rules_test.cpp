// What a user's keys give in the kit's typed fields and grid cells: an optional number left empty,
// a decimal point, and a grid's columns that keep their kinds.
#include "shared/core/user_dialogs.h"
#include "shared/widgets/grid_helpers/checked_cells.h"
#include "shared/widgets/key_filters.h"
#include "shared/widgets/kv_edit.h"
#include "shared/widgets/message_window.h"
#include "shared/widgets/program_frame.h"
#include "ui_helpers.h"

#include <QClipboard>
#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace morvel;
using morvel::test::answer_next_box;
using morvel::test::press_key;
using morvel::test::type_keys;

namespace {

class TypedEntryRules : public ::testing::Test {
protected:
    void SetUp() override {
        apply_czech_formats();
        install_user_dialogs({{}, [this](const QString& t) { told << t; }, [this](const QString& t) { told << t; }});
    }
    void TearDown() override { install_widget_dialogs(); }
    QStringList told;
};

bool message_box_shown() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<QMessageBox*>(top) && top->isVisible()) return true;
    return false;
}

// "Měsíc" between two fields of a form, as a window lays out its choice.
struct MonthForm {
    QWidget window;
    QLineEdit* before = new QLineEdit(&window);
    TkvEdit* month = new TkvEdit(&window);
    QLineEdit* after = new QLineEdit(&window);
    explicit MonthForm(bool may_stay_empty) {
        auto* form = new QFormLayout(&window);
        form->addRow(QStringLiteral("Zdravotní pojišťovna"), before);
        form->addRow(QStringLiteral("&Měsíc:"), month);
        form->addRow(QStringLiteral("Datum"), after);
        month->setEditType(EditType::etInteger);
        month->setMaxLength(2);
        month->setMayStayEmpty(may_stay_empty);
        test::show_active(&window);
    }
};

} // namespace

TEST_F(TypedEntryRules, AnEmptyOptionalNumberIsLeftEitherWayAndATypedOneIsCheckedNamingTheField) {
    struct Case {
        const char* title;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool forward;
    } cases[] = {
        {"Tab", Qt::Key_Tab, Qt::NoModifier, true},
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, false},
        {"Enter", Qt::Key_Return, Qt::NoModifier, true},
    };
    for (const Case& c : cases) {
        MonthForm f(true);
        f.month->setFocus();
        QTest::keyClick(f.month, c.key, c.modifiers);
        QApplication::processEvents();
        EXPECT_FALSE(message_box_shown()) << c.title;
        EXPECT_TRUE((c.forward ? static_cast<QWidget*>(f.after) : f.before)->hasFocus()) << c.title;
        EXPECT_EQ(f.month->text(), QString()) << c.title;
    }

    // What is typed is still checked, and the message says which field it is.
    MonthForm f(true);
    f.month->setFocus();
    f.month->setText(QStringLiteral("-"));
    auto answered = answer_next_box();
    QTest::keyClick(f.month, Qt::Key_Tab);
    test::wait_until([&] { return answered->seen && f.month->hasFocus(); }, 2000);
    EXPECT_EQ(answered->text, QStringLiteral("„Měsíc“: Není platné celé číslo"));

    // A field whose value is always needed still refuses to be left empty.
    MonthForm needed(false);
    needed.month->setFocus();
    auto refused = answer_next_box();
    QTest::keyClick(needed.month, Qt::Key_Tab);
    test::wait_until([&] { return refused->seen && needed.month->hasFocus(); }, 2000);
    EXPECT_EQ(refused->text, QStringLiteral("„Měsíc“: Není platné celé číslo"));
}

// A variable symbol or a payer's number has ten digits and more: kept as its digits it is left
// whatever its size, where a plain whole number stops at 2 147 483 647.
TEST_F(TypedEntryRules, ANumberKeptAsItsDigitsIsLeftWhateverItsSize) {
    struct Case {
        bool kept;
        const char* text;
        const char* told;  // empty: left without a word
    } cases[] = {
        {true, "3234567890", ""},
        {true, "-999999999999", ""},
        {true, "12-3", "„Variabilní symbol“: Není platné celé číslo"},
        {false, "3234567890", "„Variabilní symbol“: Není platné celé číslo"},
    };
    for (const Case& c : cases) {
        QWidget window;
        auto* form = new QFormLayout(&window);
        auto* symbol = new TkvEdit(&window);
        symbol->setEditType(EditType::etInteger);
        symbol->setMaxLength(13);
        symbol->setKeptAsDigits(c.kept);
        auto* next = new QLineEdit(&window);
        form->addRow(QStringLiteral("Variabilní symbol"), symbol);
        form->addRow(QStringLiteral("Telefon"), next);
        test::show_active(&window);
        symbol->setFocus();
        symbol->setText(QString::fromLatin1(c.text));
        auto answered = answer_next_box();
        QTest::keyClick(symbol, Qt::Key_Tab);
        if (*c.told) {
            test::wait_until([&] { return answered->seen && symbol->hasFocus(); }, 2000);
            EXPECT_EQ(answered->text, QString::fromUtf8(c.told)) << c.text;
        } else {
            QApplication::processEvents();
            EXPECT_FALSE(answered->seen) << c.text;
            EXPECT_TRUE(next->hasFocus()) << c.text;
        }
        EXPECT_EQ(symbol->text(), QString::fromLatin1(c.text));
    }
}

TEST_F(TypedEntryRules, APointTypedInADecimalFieldIsItsDecimalComma) {
    enum class Field { TypedFloat, TypedCurrency, KitDecimal };
    struct Case {
        Field field;
        const char* keys;
        const char* left;  // the text once the field was left
    } cases[] = {
        {Field::TypedFloat, "185.5", "185,5"},        {Field::TypedFloat, "185,5", "185,5"},
        {Field::TypedCurrency, "185.5", "185,50"},    {Field::TypedCurrency, "185,5", "185,50"},
        {Field::KitDecimal, "185.5", "185,5"},        {Field::KitDecimal, "185,5", "185,5"},
        {Field::TypedFloat, "185.5.2", "185,25"},     {Field::KitDecimal, "185,5.", "185,5"},
    };
    for (const Case& c : cases) {
        QWidget window;
        auto* layout = new QFormLayout(&window);
        QLineEdit* field = nullptr;
        if (c.field == Field::KitDecimal) {
            field = new QLineEdit(&window);
            attach_decimal_filter(field, minus_first_only, 9, 2);
        } else {
            auto* typed = new TkvEdit(&window);
            typed->setEditType(c.field == Field::TypedFloat ? EditType::etFloat : EditType::etCurrency);
            field = typed;
        }
        auto* next = new QLineEdit(&window);
        layout->addRow(QStringLiteral("sazba"), field);
        layout->addRow(QStringLiteral("další"), next);
        test::show_active(&window);
        field->setFocus();
        QTest::keyClicks(field, QString::fromLatin1(c.keys));
        QTest::keyClick(field, Qt::Key_Tab);
        EXPECT_TRUE(next->hasFocus()) << c.keys;
        EXPECT_EQ(field->text(), QString::fromLatin1(c.left)) << c.keys << " in field kind " << int(c.field);
    }
    // A pasted number with a point reads as the user wrote it; beside a comma the points group.
    for (const auto& [clip, text] : {std::pair{"185.5", "185,5"}, std::pair{"1.234,5", "1234,5"}}) {
        TkvEdit edit;
        edit.setEditType(EditType::etFloat);
        QApplication::clipboard()->setText(QString::fromLatin1(clip));
        edit.pasteFiltered();
        EXPECT_EQ(edit.text(), QString::fromUtf8(text)) << clip;
    }
}

// The bulk notice's grid: a code of P or O, a date of change, free text after.
TEST_F(TypedEntryRules, AGridColumnKeepsItsKindAndRefusesWhatItCannotHold) {
    CellRule code;
    code.choices = {QStringLiteral("P"), QStringLiteral("O")};
    code.length = 1;
    CellRule date;
    date.kind = EditType::etDate;
    struct Case {
        int column;
        const char* typed;
        const char* stored;  // what the cell holds after Tab
        const char* told;    // empty: accepted
    } cases[] = {
        {2, "VZP", "1.3.2026", ""},  // no letter enters a date
        {2, "1.2.", "1.2.YYYY", ""},  // this year's
        {2, "31.2.2026", "1.3.2026", "„Datum změny“: Hodnota 31.2.2026 není platné datum"},
        {2, "15,3,2026", "15.3.2026", ""},
        {0, "p", "P", ""},
        {0, "1", "O", "„Kód“: Platné je jen P nebo O."},
        {1, "VZP", "VZP", ""},
    };
    for (const Case& c : cases) {
        told.clear();
        QTableWidget grid(1, 3);
        grid.setHorizontalHeaderLabels({QStringLiteral("Kód"), QStringLiteral("Číslo pojištěnce"), QStringLiteral("Datum změny")});
        grid.setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
        grid.setItemDelegate(new CheckedCellDelegate(&grid, {code, CellRule{}, date}));
        for (int column = 0; column < 3; ++column)
            grid.setItem(0, column, new QTableWidgetItem(QStringList{"O", "8001011234", "1.3.2026"}[column]));
        test::show_active(&grid);
        grid.setFocus();
        grid.setCurrentCell(0, c.column);
        for (const QChar key : QString::fromLatin1(c.typed)) type_keys(QApplication::focusWidget(), QString(key));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
        const QString stored =
            QString::fromUtf8(c.stored).replace(QStringLiteral("YYYY"), QString::number(QDate::currentDate().year()));
        EXPECT_EQ(grid.item(0, c.column)->text(), stored) << c.typed;
        if (*c.told) {
            EXPECT_EQ(told, QStringList{QString::fromUtf8(c.told)}) << c.typed;
            // The cell opens again on what was typed, to be corrected.
            EXPECT_EQ(grid.currentColumn(), c.column) << c.typed;
            auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_TRUE(editor) << c.typed;
            EXPECT_EQ(editor->text(), QString::fromLatin1(c.typed));
        } else {
            EXPECT_TRUE(told.isEmpty()) << c.typed << ": " << told.join('\n').toStdString();
        }
    }
}
