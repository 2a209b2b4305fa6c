#pragma once
#include "support/test_scope.h"
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QStringList>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace morvel::test {

// Runs `step` on the modal window that the next action opens, once that action has opened it.
inline void on_next_modal(const std::function<void(QWidget*)>& step) {
    QTimer::singleShot(0, test_scope(), [step] {
        if (QWidget* modal = QApplication::activeModalWidget()) step(modal);
    });
}

// Runs `step` on the modal window of that object name once it is the active one, for windows
// whose opening runs a nested event loop first (the keyring's), where `on_next_modal` would
// find the window below. Gives up after two minutes, however loaded the machine is.
inline void on_modal_named(const QString& name, const std::function<void(QWidget*)>& step) {
    auto* poll = new QTimer(test_scope());
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, clock, name, step] {
        QWidget* modal = QApplication::activeModalWidget();
        const bool found = modal && modal->objectName() == name && modal->isVisible();
        if (!found && clock->elapsed() < 120000) return;
        poll->stop();
        poll->deleteLater();
        if (found) step(modal);
    });
    poll->start();
}

// Runs the event loop until the condition holds or the deadline passes; true when it held.
inline bool wait_until(const std::function<bool()>& condition, int timeout_ms = 20000) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeout_ms)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// What the watcher saw of the message box it answered.
struct AnsweredBox {
    bool seen = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButton default_button = QMessageBox::NoButton;
    int button_count = 0;
    QString object_name;
};

// Watches for the next visible message box and answers it: with `button`, or with its default
// button when `button` is NoButton. Keeps polling until the box appears or 5 s pass.
inline std::shared_ptr<AnsweredBox> answer_next_box(QMessageBox::StandardButton button = QMessageBox::NoButton) {
    auto answered = std::make_shared<AnsweredBox>();
    auto poll = std::make_shared<std::function<void(int)>>();
    *poll = [answered, button, poll](int tries_left) {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(top);
            if (!box || !box->isVisible())
                continue;
            answered->seen = true;
            answered->title = box->windowTitle();
            answered->text = box->text();
            answered->icon = box->icon();
            answered->default_button = box->standardButton(box->defaultButton());
            answered->button_count = int(box->buttons().size());
            answered->object_name = box->objectName();
            QAbstractButton* press = button == QMessageBox::NoButton ? box->defaultButton() : box->button(button);
            if (press)
                press->click();
            else
                box->reject();
            return;
        }
        if (tries_left > 0)
            QTimer::singleShot(10, morvel::test::test_scope(), [poll, tries_left] { (*poll)(tries_left - 1); });
    };
    QTimer::singleShot(0, morvel::test::test_scope(), [poll] { (*poll)(500); });
    return answered;
}

// Sends a key press and release, as the keyboard would, to the given widget.
inline void press_key(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                      const QString& text = QString()) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

// Types text into the widget, one key per character.
inline void type_keys(QWidget* target, const QString& text) {
    for (QChar c : text)
        press_key(target, c.isLetterOrNumber() ? int(c.toUpper().unicode()) : int(c.unicode()), Qt::NoModifier,
                  QString(c));
}

// Shows a window and makes it active so that focus changes behave as for a user.
inline void show_active(QWidget* window) {
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    wait_until([window] { return QApplication::activeWindow() == window; }, 1000);
}

// Empties each named field of the window and leaves it by Tab and by Shift+Tab, its page brought
// forward first, then gives it back its text. Gives every field that kept the focus or showed a
// message ("Edit5: text"); none when each was left without a word. Each message is answered.
inline QStringList held_when_left_empty(QWidget* window, const QStringList& names) {
    QStringList held, told;
    QTimer answer;
    answer.setInterval(5);
    QObject::connect(&answer, &QTimer::timeout, [&told] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible()) {
                told << box->text();
                box->defaultButton() ? box->defaultButton()->click() : box->reject();
            }
    });
    answer.start();
    for (const QString& name : names) {
        auto* field = window->findChild<QLineEdit*>(name);
        if (!field) {
            held << name + QStringLiteral(": no such field");
            continue;
        }
        for (QWidget* w = field; w && w != window; w = w->parentWidget()) {
            auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
            if (!stack) continue;
            if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
                tabs->setCurrentWidget(w);
            else
                stack->setCurrentWidget(w);
        }
        const QString text = field->text();
        field->clear();
        for (const auto& [key, modifiers] : {std::pair{Qt::Key_Tab, Qt::NoModifier}, std::pair{Qt::Key_Backtab, Qt::ShiftModifier}}) {
            told.clear();
            field->setFocus();
            QApplication::processEvents();
            QTest::keyClick(field, key, modifiers);
            QApplication::processEvents();
            if (field->hasFocus() || !told.isEmpty()) held << name + QStringLiteral(": ") + told.join(QLatin1Char(' '));
        }
        field->setText(text);
    }
    return held;
}

} // namespace morvel::test
