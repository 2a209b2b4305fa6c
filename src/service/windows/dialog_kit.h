#pragma once
#include <QString>

class QAction;
class QKeySequence;
class QDialog;
class QPushButton;
class QWidget;

namespace morvel::service {

// The action `name` with its caption and key, added to the window, and a button that triggers it.
QAction* add_action(QWidget* window, const QString& name, const QString& caption, const QKeySequence& key);
QPushButton* action_button(QAction* action, const QString& button_name, QWidget* parent);

// "Zpět" (Esc) that closes the dialog.
QPushButton* add_back_button(QDialog* dialog);

// A message box over the window titled with the program's title.
void tell(QWidget* window, const QString& text);
// A Yes/No question titled with the program's title; No is the default.
bool ask(const QString& question);

// A button added to the dialog's layout.
QPushButton* add_button(QDialog* dialog, const QString& name, const QString& caption);

// True when the table is missing from the current firm's ledger folder or the user agrees to
// replace it.
bool may_replace_ledger_table(const QString& file_name, const QString& question);

} // namespace morvel::service
