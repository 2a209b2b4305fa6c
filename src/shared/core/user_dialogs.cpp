#include "shared/core/user_dialogs.h"

namespace morvel {

namespace {

UserDialogs& installed() {
    static UserDialogs dialogs;
    return dialogs;
}

} // namespace

void install_user_dialogs(UserDialogs dialogs) { installed() = std::move(dialogs); }

bool ask_yes_no(const QString& question, const QString& caption) {
    return installed().ask_yes_no && installed().ask_yes_no(question, caption);
}

void inform_user(const QString& text) {
    if (installed().inform) installed().inform(text);
}

void warn_user(const QString& text) {
    if (installed().warn) installed().warn(text);
}

void show_splash(const QString& status) {
    if (installed().show_status) installed().show_status(status);
}

void hide_splash() {
    if (installed().hide_status) installed().hide_status();
}

bool show_wait(const QString& text, int waited_ms, int limit_ms) {
    return !installed().show_wait || installed().show_wait(text, waited_ms, limit_ms);
}

void hide_wait() {
    if (installed().hide_wait) installed().hide_wait();
}

} // namespace morvel
