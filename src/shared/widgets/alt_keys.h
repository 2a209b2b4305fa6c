#pragma once
#include <QString>

class QWidget;
class QAbstractButton;

namespace morvel {

// The letter a text underlines for its Alt key ("&Uložit" gives 'u'); a null character when none.
QChar alt_key_of(const QString& text);

// True when the button is pressed by a key of its own other than its Alt key (Esc, F2).
bool has_own_key(const QAbstractButton* button);

// Every shown push and tool button of the window that has no Alt key gets one: the first letter of
// one of its words, else any letter, that no other shown control of the window underlines already. A list's
// "Přidat" also takes Insert and its "Vymazat" Delete (a field keeps its own Delete), unless the
// window gives those keys to something else. A button none of whose letters is free takes Alt and a
// digit, named in its hint. Run each time the window is shown, and when a panel
// of it is shown (install_window_rules does both).
void give_alt_keys(QWidget* window);

} // namespace morvel
