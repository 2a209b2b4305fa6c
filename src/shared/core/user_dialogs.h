#pragma once
#include <QString>
#include <functional>

namespace morvel {

// The core speaks to the user only through these calls, so that it runs without a screen. A
// program with windows installs its dialogs once at start (install_widget_dialogs); until then a
// question answers No, and notes and status lines go nowhere, as in a batch run.
struct UserDialogs {
    std::function<bool(const QString& question, const QString& caption)> ask_yes_no{};
    std::function<void(const QString& text)> inform{};
    std::function<void(const QString& text)> warn{};
    std::function<void(const QString& status)> show_status{};
    std::function<void()> hide_status{};
    std::function<bool(const QString& text, int waited_ms, int limit_ms)> show_wait{};
    std::function<void()> hide_wait{};
};

void install_user_dialogs(UserDialogs dialogs);

// Yes/No question; No is the default and Esc answers No.
bool ask_yes_no(const QString& question, const QString& caption);
// An information box, and a warning box for a failure the user must know about.
void inform_user(const QString& text);
void warn_user(const QString& text);
// Status window of long steps; show_splash paints it before returning.
void show_splash(const QString& status);
void hide_splash();
// The window of a wait for another program: the text, the time waited of at most `limit_ms`, and
// a button that ends the wait. Called again and again while waiting, it lets the window messages
// through, so the program does not freeze; false when the user ended the wait. Without windows the
// wait goes on to its limit.
bool show_wait(const QString& text, int waited_ms, int limit_ms);
void hide_wait();

} // namespace morvel
