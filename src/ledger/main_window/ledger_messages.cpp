#include "ledger/main_window/ledger_messages.h"

#include "shared/widgets/message_window.h"
#include "shared/widgets/program_frame.h"
#include "shared/widgets/window_front.h"

#include <QApplication>
#include <QMessageBox>

namespace morvel::ledger {

namespace {

LedgerMessages message_boxes() {
    return {
        [](const QString& text) {
            QMessageBox::information(raising_window(), program_title(), text);
        },
        [](const QString& text) { show_error_window(text); },
        [](const QString& question) { return ask_yes_no(question, QString()); },
    };
}

} // namespace

LedgerMessages& ledger_messages() {
    static LedgerMessages messages = message_boxes();
    return messages;
}

void reset_ledger_messages() {
    ledger_messages() = message_boxes();
}

void inform(const QString& text) {
    ledger_messages().inform(text);
}
void report_error(const QString& text) {
    ledger_messages().error(text);
}

} // namespace morvel::ledger
