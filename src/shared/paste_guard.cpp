#include "shared/paste_guard.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <memory>

namespace morvel {

namespace {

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
            if (key->text().isEmpty() || (key->modifiers() & Qt::ControlModifier))
                return false;
            QChar typed = key->text().at(0);
            filter_(typed, edit_->text());
            return typed.isNull();
        }
        if (event->type() == QEvent::ContextMenu) {
            exec_guarded_context_menu(edit_, static_cast<QContextMenuEvent*>(event), [this] { paste(); });
            return true;
        }
        return false;
    }

private:
    void paste() {
        for (QChar c : clipboard_line()) {
            filter_(c, edit_->text());
            if (!c.isNull())
                edit_->insert(QString(c));
        }
    }

    QLineEdit* edit_;
    CharFilter filter_;
};

} // namespace

void install_char_guard(QLineEdit* edit, CharFilter filter) {
    edit->setAcceptDrops(false);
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

QString clipboard_line() {
    QString text = QApplication::clipboard()->text();
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.remove(QLatin1Char('\r'));
    return text;
}

} // namespace morvel
