#pragma once
#include <QMargins>

class QWidget;

namespace morvel {

// Qt's own file, input, message, print and progress dialogs.
bool is_standard_dialog(const QWidget* window);

// The window a question or message belongs to: the modal window in front, else the active
// window, else the last shown window of the program that is visible; null when none is shown.
// The program's note and splash windows never count, nor `besides` (the window about to show).
QWidget* raising_window(const QWidget* besides = nullptr);

// A question, message or other modal window just shown comes to the front of the window that
// raised it: it is made transient for that window when it has no shown one, it stays on top
// when that window does (a maximised print preview), and it is raised and activated.
void bring_to_front(QWidget* dialog);

// Rules of every window as it is shown, installed once on the application with the keyboard
// rules: a question, message or other standard dialog comes to the front (bring_to_front); a
// question of Yes and No has No as its default; no window opens taller or wider than the
// screen's free area, or off it; a window opens where it was closed last, the first time centred
// over its owner or the screen; every shown button gets its Alt key (alt_keys.h); a window shown
// again opens with the focus on the control it first opened on, unless the program put the
// focus elsewhere meanwhile.
void install_window_rules();

// What the desktop's decoration adds around the window: the frame the platform reports, with at
// least a title bar and a border (shared/core/window_fit.h) where it reports less or none yet.
QMargins window_decoration(const QWidget* window);

// Shows a window maximised whose normal place is first the whole free area of its screen: a
// desktop that leaves it unmaximised, or the user who restores it, finds it wholly on the screen,
// not where the window manager puts a window that has no place of its own.
void show_maximised(QWidget* window);

// A question whose No would throw work away ("Pokračovat v editaci?") keeps its Yes default when
// it carries this property true.
inline constexpr char yes_keeps_work_property[] = "yesKeepsWork";

} // namespace morvel
