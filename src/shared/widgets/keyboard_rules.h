#pragma once

class QWidget;

namespace morvel {

// Keyboard rules that every window of a program follows, installed once on the application:
// - Enter that the focused control leaves unused moves the focus to the next control; it never
//   reaches the window, so a dialog's default button fires only when the focus is on it. Grids,
//   multi-line texts, push buttons and the standard file, input and message dialogs keep their
//   own Enter (a pick list's choice, a grid's "Upravit").
// - A field that gets the focus other than by a click has its content selected, so typing
//   replaces a prefilled value.
// - Pasting or dropping into any single-line field brings no control character with it.
void install_keyboard_rules();

// True when Enter on this control, left unused by it, moves the focus on.
bool enter_moves_from(const QWidget* control);

} // namespace morvel
