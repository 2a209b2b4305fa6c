#pragma once
#include <QString>

#include <stdexcept>

namespace morvel {

// Thrown by a shared routine when its input cannot be used (a number that does not read, a
// division by zero); it aborts the caller's action, whose error window shows message().
class ActionError : public std::runtime_error {
public:
    explicit ActionError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// The integer value of text (blanks around it allowed), or ActionError with a Czech message.
int to_int_or_throw(const QString& text);

} // namespace morvel
