#include "shared/widgets/kv_edit.h"

#include "shared/widgets/amount_display.h"
#include "shared/widgets/edit_focus.h"
#include "shared/widgets/field_caption.h"
#include "shared/widgets/field_hint.h"
#include "shared/widgets/paste_guard.h"

#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>

namespace morvel {

namespace {
// The colour the focused control had before; one control has the focus at a time.
QColor saved_colour;
// Set while a failed check puts the focus back: the control that loses it then was not left
// by the user and is not checked.
bool returning_focus = false;
} // namespace

bool moves_forward_on_enter(SwitchAmong mode) { return mode == SwitchAmong::saEnter || mode == SwitchAmong::saBoth; }
bool moves_on_arrows(SwitchAmong mode) { return mode == SwitchAmong::saUpDown || mode == SwitchAmong::saBoth; }

TkvEdit::TkvEdit(QWidget* parent) : QLineEdit(parent), clock_([] { return QDateTime::currentDateTime(); }) {
    color_enter_ = edit_background(this);
    setAcceptDrops(false);
    setProperty("guardedPaste", true);
    connect(this, &QLineEdit::textChanged, this, &TkvEdit::on_text_changed);
}

void TkvEdit::setEditType(EditType type) {
    edit_type_ = type;
    if (type == EditType::etCurrency)
        show_as_amount(this, 2);
}

void TkvEdit::on_text_changed() {
    if (parent_tag_on_change_ > 0 && parentWidget())
        set_widget_tag(parentWidget(), parent_tag_on_change_);
    const bool has_limit = maxLength() > 0 && maxLength() < 32767;
    if (has_limit && switch_on_finish_ && cursorPosition() == maxLength() && parentWidget() &&
        parentWidget() == window())
        QTimer::singleShot(0, this, [this] {
            if (hasFocus())
                move_focus(this, true);
        });
}

bool TkvEdit::handle_moving_key(QKeyEvent* event) {
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && moves_forward_on_enter(switch_among_)) {
        move_focus(this, true);
        return true;
    }
    if ((key == Qt::Key_Up || key == Qt::Key_Down) && moves_on_arrows(switch_among_)) {
        move_focus(this, key == Qt::Key_Down);
        return true;
    }
    if (key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
        if (edit_type_ == EditType::etTime)
            setText(step_time_text(text(), key == Qt::Key_PageUp ? 1 : -1, clock_()));
        return true;
    }
    return false;
}

void TkvEdit::apply_state(const EntryState& state) {
    if (state.text != text())
        setText(state.text);
    setCursorPosition(state.cursor);
}

bool TkvEdit::typeCharacter(QChar key, Source source) {
    EntryState state{text(), cursorPosition(), hasSelectedText() ? selectionStart() : cursorPosition(),
                     int(selectedText().size())};
    if (!type_character(edit_type_, negative_, key, state, clock_(), source))
        return false;
    if (state.text.size() > maxLength())
        return false;
    apply_state(state);
    return true;
}

void TkvEdit::pasteFiltered() {
    for (QChar c : pasted_number_text(edit_type_, clipboard_line()))
        typeCharacter(c, Source::pasted);
}

void TkvEdit::keyPressEvent(QKeyEvent* event) {
    if (handle_moving_key(event))
        return;
    if (event->matches(QKeySequence::Paste)) {
        pasteFiltered();
        return;
    }
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        return;  // Enter never reaches the text
    // Esc, Delete, Backspace, the arrows and shortcuts are the field's and its window's own.
    if (!types_text(event)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QChar typed = event->text().at(0);
    if (!typeCharacter(typed) && edit_type_ == EditType::etInteger && typed.isLetter())
        show_field_hint(this, digits_hint(this));
}

void TkvEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    saved_colour = edit_background(this);
    set_edit_background(this, color_enter_);
    selectAll();
}

void TkvEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Only a real move to another control leaves the field; a menu or another window does not.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason)
        return;
    set_edit_background(this, saved_colour);
    if (returning_focus)
        return;
    const ExitCheck check = exitCheck(text());
    if (check.text != text())
        setText(check.text);
    if (!check.message.isEmpty()) {
        QMessageBox::information(window(), QString(), message_naming_field(this, check.message));
        if (check.keep_focus) {
            returning_focus = true;
            window()->activateWindow();
            setFocus(Qt::OtherFocusReason);
            returning_focus = false;
        }
    }
    emit exited();
}

ExitCheck TkvEdit::exitCheck(const QString& text) const {
    if (may_stay_empty_ && text.isEmpty())
        return {text, {}, false};
    if (kept_as_digits_ && edit_type_ == EditType::etInteger)
        return check_digits_on_exit(text);
    return check_on_exit(edit_type_, text, clock_());
}

void TkvEdit::contextMenuEvent(QContextMenuEvent* event) {
    exec_guarded_context_menu(this, event, [this] { pasteFiltered(); });
}

} // namespace morvel
