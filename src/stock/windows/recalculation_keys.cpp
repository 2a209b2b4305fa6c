/*
 * Watches a line edit through an event filter and two signals, and calls the given function when
 * the price has to be worked out again. The watcher is a child of the field, so it is deleted
 * together with it.
 */
#include "stock/windows/recalculation_keys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace morvel::stock {

namespace {

bool asks_for_recalculation(const QKeyEvent* key) {
    if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete) return true;
    if (!key->modifiers().testFlag(Qt::KeypadModifier)) return false;
    return (key->key() >= Qt::Key_0 && key->key() <= Qt::Key_9) || key->key() == Qt::Key_Comma ||
           key->key() == Qt::Key_Period;
}

class RecalculationWatch : public QObject {
public:
    RecalculationWatch(QLineEdit* field, std::function<void()> recalculate)
        : QObject(field), recalculate_(std::move(recalculate)) {
        field->installEventFilter(this);
        // textEdited follows the user's edits and not setText(), so prices filled in by the
        // program do not mark the field as changed.
        connect(field, &QLineEdit::textEdited, this, [this] { changed_ = true; });
        connect(field, &QLineEdit::editingFinished, this, [this] {
            if (changed_) run();
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyRelease && asks_for_recalculation(static_cast<QKeyEvent*>(event))) run();
        return QObject::eventFilter(watched, event);
    }

private:
    void run() {
        // Cleared first: if the callback makes the field finish editing, the signal does not start
        // it a second time.
        changed_ = false;
        recalculate_();
    }
    std::function<void()> recalculate_;
    bool changed_ = false;
};

} // namespace

void watch_recalculation(QLineEdit* field, std::function<void()> recalculate) {
    new RecalculationWatch(field, std::move(recalculate));
}

} // namespace morvel::stock
