#pragma once
#include <QString>

#include <stdexcept>

namespace morvel {

// A file or folder that cannot be read or written; the message is Czech, ready for the
// program's error window, and aborts the current action.
class FileError : public std::runtime_error {
public:
    explicit FileError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

} // namespace morvel
