#include "shared/widgets/paste_guard.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <memory>

namespace morvel {

QString text_after_typing(const TypingPoint& point, QChar key) {
    QString text = point.text;
    if (point.selection_length > 0)
        return text.replace(point.selection_start, point.selection_length, key);
    return text.insert(point.cursor, key);
}

namespace {

// True when the filter lets the whole text be typed into an empty field; stops at the first refusal.
bool typeable(const CharFilter& filter, const QString& text) {
    QString typed;
    for (QChar c : text) {
        filter(c, typed);
        if (c.isNull())
            return false;
        typed += c;
    }
    return true;
}

QString without_selection(const TypingPoint& point) {
    return QString(point.text).remove(point.selection_start, point.selection_length);
}

} // namespace

bool filter_accepts_typing(const CharFilter& filter, const TypingPoint& point, QChar key) {
    const QString before = point.selection_length > 0 ? without_selection(point) : point.text;
    if (typeable(filter, before))
        return typeable(filter, text_after_typing(point, key));
    filter(key, before);
    return !key.isNull();
}

bool is_control_character(QChar c) { return c.category() == QChar::Other_Control; }

bool types_text(const QKeyEvent* key) {
    const QString text = key->text();
    if (text.isEmpty() || is_control_character(text.at(0)))
        return false;
    // Ctrl alone is a shortcut; Ctrl with Alt is AltGr on some keyboards and types.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    return !(mods & Qt::ControlModifier) || (mods & Qt::AltModifier);
}

namespace {

TypingPoint typing_point(const QLineEdit* edit) {
    TypingPoint point{edit->text(), edit->cursorPosition(), edit->cursorPosition(), 0};
    if (edit->hasSelectedText()) {
        point.selection_start = edit->selectionStart();
        point.selection_length = int(edit->selectedText().size());
    }
    return point;
}

class CharGuard : public QObject {
public:
    CharGuard(QLineEdit* edit, CharFilter filter) : QObject(edit), edit_(edit), filter_(std::move(filter)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != edit_)
            return false;
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->matches(QKeySequence::Paste)) {
                paste();
                return true;
            }
            if (!types_text(key))
                return false;
            return !filter_accepts_typing(filter_, typing_point(edit_), key->text().at(0));
        }
        if (event->type() == QEvent::ContextMenu) {
            exec_guarded_context_menu(edit_, static_cast<QContextMenuEvent*>(event), [this] { paste(); });
            return true;
        }
        return false;
    }

private:
    void paste() {
        if (edit_->isReadOnly())
            return;
        for (QChar c : clipboard_line())
            if (filter_accepts_typing(filter_, typing_point(edit_), c))
                edit_->insert(QString(c));
    }

    QLineEdit* edit_;
    CharFilter filter_;
};

} // namespace

void install_char_guard(QLineEdit* edit, CharFilter filter) {
    edit->setAcceptDrops(false);
    edit->setProperty("guardedPaste", true);
    edit->installEventFilter(new CharGuard(edit, std::move(filter)));
}

void exec_guarded_context_menu(QLineEdit* edit, QContextMenuEvent* event, const std::function<void()>& paste_filtered) {
    std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
    for (QAction* action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-paste")) {
            QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
            QObject::connect(action, &QAction::triggered, edit, [paste_filtered] { paste_filtered(); });
        }
    }
    menu->exec(event->globalPos());
}

QString single_line_text(const QString& text) {
    QString line;
    line.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            continue;  // CR LF is one break
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t'))
            line += QLatin1Char(' ');
        else if (!is_control_character(c))
            line += c;
    }
    return line;
}

QString clipboard_line() { return single_line_text(QApplication::clipboard()->text()); }

} // namespace morvel
