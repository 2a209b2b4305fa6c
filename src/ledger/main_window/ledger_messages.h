#pragma once
#include <QString>
#include <functional>

namespace morvel::ledger {

// Where the ledger's main window and menu send their messages. The defaults show message boxes;
// tests put in their own functions to read what the user would have been told.
struct LedgerMessages {
    std::function<void(const QString& text)> inform;  // information box, program title
    std::function<void(const QString& text)> error;   // the program's error window
    std::function<bool(const QString& question)> ask; // yes/no, No by default
};

LedgerMessages& ledger_messages();
void reset_ledger_messages(); // back to the message boxes

void inform(const QString& text);
void report_error(const QString& text);

} // namespace morvel::ledger
