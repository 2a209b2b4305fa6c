#pragma once
#include "shared/core/user_dialogs.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

class QLabel;

namespace morvel {

// Installs the boxes below as the core's user dialogs (ask_yes_no, inform_user, warn_user,
// show_splash, hide_splash) and the wait window (wait_window.h); every program and widget test
// calls it once at start.
void install_widget_dialogs();

// A borderless note over the main window that closes itself after the given seconds
// (0 = until the user clicks it). Colours are the rectangle fill and the text.
void show_message_window(const QString& text, int seconds, const QColor& fill, const QColor& text_colour);

// The note window (object name TFHlaska); one per program, made on first use.
class MessageWindow : public QWidget {
    Q_OBJECT
public:
    MessageWindow();
    void present(const QString& text, int seconds, const QColor& fill, const QColor& text_colour);
    QLabel* label() const { return label_; }
    QTimer* timer() { return &timer_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void close_note();
    QLabel* label_;
    QTimer timer_;
    QColor fill_;
};

// The existing note window, or null before the first show_message_window.
MessageWindow* message_window_instance();

// The splash window (object name Tsplashscreen); null before the first show_splash or after
// the user closed it.
QWidget* splash_window_instance();

} // namespace morvel
