#pragma once
#include <QChar>
#include <QString>
#include <functional>

class QContextMenuEvent;
class QKeyEvent;
class QLineEdit;

namespace morvel {

// A character filter: sets the character to QChar() to refuse it, given the field's text.
using CharFilter = std::function<void(QChar&, const QString&)>;

// The field as a typed character meets it.
struct TypingPoint {
    QString text;
    int cursor = 0;
    int selection_start = 0;
    int selection_length = 0;
};

// The text after `key` is typed at the point: a selection is replaced, else the key goes in at
// the caret.
QString text_after_typing(const TypingPoint& point, QChar key);

// Whether the filter lets `key` in at the point. The text as it will be after the key is judged:
// it must be one the filter lets be typed from an empty field character by character. A field
// whose text already breaks the filter (set by the program) is judged by the filter's own rule
// over the text without its selection.
bool filter_accepts_typing(const CharFilter& filter, const TypingPoint& point, QChar key);

// Control characters (Esc, Tab, Delete, the clipboard shortcuts' codes...) never become text.
bool is_control_character(QChar c);
// True for a key that types its text into a field; false for navigation, editing (Delete,
// Backspace), Enter, Esc, Tab and Ctrl shortcuts, which the field or its window handle.
bool types_text(const QKeyEvent* key);

// Every typed character of the field and every character of pasted text passes the filter as
// above; Delete, Backspace, the arrows, Tab, Esc and the clipboard keys reach the field untouched.
// Drops of dragged text are refused.
void install_char_guard(QLineEdit* edit, CharFilter filter);

// Shows the field's usual context menu with "Paste" routed through paste_filtered.
void exec_guarded_context_menu(QLineEdit* edit, QContextMenuEvent* event, const std::function<void()>& paste_filtered);

// Text for a single-line field: line breaks and tabs become blanks, other control characters go.
QString single_line_text(const QString& text);
// The clipboard's text as single_line_text.
QString clipboard_line();

} // namespace morvel
