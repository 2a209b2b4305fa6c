#include "shared/widgets/kv_combo_box.h"

#include "shared/widgets/edit_focus.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QTextBlock>

namespace morvel {

namespace {
QColor saved_combo_colour;
QColor saved_memo_colour;

bool is_enter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }
bool no_modifier(const QKeyEvent* event) {
    return !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
}
} // namespace

TkvComboBox::TkvComboBox(QWidget* parent) : QComboBox(parent) {
    color_enter_ = edit_background(this);
    connect(this, &QComboBox::currentIndexChanged, this, &TkvComboBox::on_changed);
    connect(this, &QComboBox::editTextChanged, this, &TkvComboBox::on_changed);
}

void TkvComboBox::on_changed() {
    if (parent_tag_on_change_ > 0)
        set_widget_tag(window(), parent_tag_on_change_);
}

void TkvComboBox::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (is_enter(key) && no_modifier(event) && moves_forward_on_enter(switch_among_)) {
        move_focus(this, true);
        return;
    }
    const bool list_open = view() && view()->isVisible();
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && no_modifier(event) && !list_open &&
        moves_on_arrows(switch_among_)) {
        move_focus(this, key == Qt::Key_Down);
        return;
    }
    if (is_enter(key))
        return;
    QComboBox::keyPressEvent(event);
}

void TkvComboBox::focusInEvent(QFocusEvent* event) {
    QComboBox::focusInEvent(event);
    saved_combo_colour = edit_background(this);
    set_edit_background(this, color_enter_);
}

void TkvComboBox::focusOutEvent(QFocusEvent* event) {
    QComboBox::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason)
        set_edit_background(this, saved_combo_colour);
}

TkvMemo::TkvMemo(QWidget* parent) : QPlainTextEdit(parent) {
    color_enter_ = edit_background(this);
    setTabChangesFocus(true);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (parent_tag_on_change_ > 0)
            set_widget_tag(window(), parent_tag_on_change_);
    });
}

int TkvMemo::caret_line() const { return textCursor().blockNumber(); }

void TkvMemo::keyPressEvent(QKeyEvent* event) {
    pressed_key_ = event->key();
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)
        radek_ = caret_line();
    QPlainTextEdit::keyPressEvent(event);
}

void TkvMemo::keyReleaseEvent(QKeyEvent* event) {
    QPlainTextEdit::keyReleaseEvent(event);
    const int key = event->key();
    if (event->isAutoRepeat() || key != pressed_key_)
        return;
    pressed_key_ = 0;
    if (is_enter(key) && moves_forward_on_enter(switch_among_)) {
        move_focus(this, true);
        return;
    }
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && no_modifier(event) && moves_on_arrows(switch_among_) &&
        caret_line() == radek_)  // the caret stood on the first (Up) or last (Down) line
        move_focus(this, key == Qt::Key_Down);
}

void TkvMemo::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    saved_memo_colour = edit_background(this);
    set_edit_background(this, color_enter_);
    radek_ = -1;
}

void TkvMemo::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason)
        set_edit_background(this, saved_memo_colour);
    radek_ = -1;
}

} // namespace morvel
