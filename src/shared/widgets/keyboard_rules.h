#pragma once

#include <QString>

class QWidget;

namespace morvel {

// Keyboard rules that every window of a program follows, installed once on the application:
// - Enter that the focused control leaves unused moves the focus to the next control; it never
//   reaches the window, so a dialog's default button fires only when the focus is on it. Grids,
//   multi-line texts and the standard file, input and message dialogs keep their own Enter (a
//   grid's "Upravit").
// - Enter on a push button presses it, in every window, not only in dialogs.
// - Enter in a grid that is typed into commits the cell and moves to the next one, as Tab does;
//   Tab out of its last cell and Shift+Tab out of its first leave the grid. When the window shows
//   a "Vybrat", Enter on such a grid with no cell open presses it, as in a read-only list.
// - Enter that a read-only list leaves unused presses the window's "Vybrat" (`btVybrat`) when it
//   is shown and enabled: a pick list picks. Ctrl+Enter presses it from any control.
// - Ctrl+Tab and Ctrl+Shift+Tab turn the pages of the window's tab widget wherever the focus is:
//   of the one around the focus, else of the window's outermost one.
// - Esc in a dropped-down list closes the list, never the window or program around it.
// - The focused control is drawn with its focus frame from the start, not only after a Tab.
// - A field that gets the focus other than by a click has its content selected, so typing
//   replaces a prefilled value.
// - A digit typed on a checkbox moves the focus on and is typed into the next field.
// - Tab and Shift+Tab leave a multi-line text for the next or previous control.
// - A "..." picker button is out of the chain of Tab and Enter: it opens by its click or by F4
//   in the field before it.
// - The window rules (window_front.h): questions in front, No by default, first control again.
// - Pasting or dropping into any single-line field brings no control character with it.
void install_keyboard_rules();

// The object name of the button that takes a list's current row for the caller.
inline constexpr char pick_button_name[] = "btVybrat";
// Its hint: the keys that press it.
inline const QString pick_keys_hint = QStringLiteral("Enter v seznamu nebo Ctrl+Enter");
// A grid with this property true moves on Enter by its own rule.
inline constexpr char own_enter_property[] = "ownEnter";

// True for a "..." button that opens a pick list for the field before it.
bool is_picker_button(const QWidget* control);

// True when Enter on this control, left unused by it, moves the focus on.
bool enter_moves_from(const QWidget* control);

} // namespace morvel
