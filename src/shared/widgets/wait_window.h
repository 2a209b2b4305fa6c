#pragma once
#include <QDialog>

class QLabel;

namespace morvel {

class StoppableProgress;

// The window of a wait for another program (TFCekani): what is waited for, the time waited as a
// bar towards the wait's limit, and "Nečekat" (or Esc), which ends the wait. It takes the input of
// the program's other windows while it is shown, and lets their painting through.
class WaitWindow : public QDialog {
    Q_OBJECT
public:
    WaitWindow();

    // Shows the window with the text; false once the user ended the wait.
    bool present(const QString& text, int waited_ms, int limit_ms);
    void reject() override;

    QLabel* label() const { return label_; }
    StoppableProgress* progress() const { return progress_; }

private:
    QLabel* label_;
    StoppableProgress* progress_;
};

// The core's show_wait and hide_wait (user_dialogs.h): one wait window of the program.
bool show_wait_window(const QString& text, int waited_ms, int limit_ms);
void hide_wait_window();

} // namespace morvel
