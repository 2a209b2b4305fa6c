#pragma once
#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace morvel::ledger {

// Controls the book windows share.

// A number edit of `digits` digits, no minus.
QLineEdit* month_edit(QWidget* parent, const QString& name, int digits);
// A label whose mnemonic moves to `buddy`.
QLabel* labelled(QWidget* parent, const QString& text, QWidget* buddy);
// A run button: disabled until the months allow the run, passed over by Tab, not pressed by Enter.
QPushButton* run_button(QWidget* parent, const QString& name, const QString& text);
// The first month's text is copied into the second as it changes; `changed` runs on every change.
void follow_month_edits(QLineEdit* first, QLineEdit* last, std::function<void()> changed);

} // namespace morvel::ledger
