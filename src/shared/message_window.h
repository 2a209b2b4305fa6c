#pragma once
#include <QColor>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

class QLabel;

namespace morvel {

// Yes/No box with the question icon; No is the default and Esc answers No.
bool ask_yes_no(const QString& question, const QString& caption);

// A borderless note over the main window that closes itself after the given seconds
// (0 = until the user clicks it). Colours are the rectangle fill and the text.
void show_message_window(const QString& text, int seconds, const QColor& fill, const QColor& text_colour);

// Status window of long steps; show_splash paints it before returning.
void show_splash(const QString& status);
void hide_splash();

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
