#pragma once
#include <QChar>
#include <QString>
#include <functional>

class QContextMenuEvent;
class QLineEdit;

namespace morvel {

// A character filter: sets the character to QChar() to refuse it, given the field's text.
using CharFilter = std::function<void(QChar&, const QString&)>;

// Every typed character of the field and every character of pasted text passes the filter
// against the field's text at that moment; drops of dragged text are refused.
void install_char_guard(QLineEdit* edit, CharFilter filter);

// Shows the field's usual context menu with "Paste" routed through paste_filtered.
void exec_guarded_context_menu(QLineEdit* edit, QContextMenuEvent* event, const std::function<void()>& paste_filtered);

// The clipboard's text without line breaks (a single-line field takes one line of it).
QString clipboard_line();

} // namespace morvel
