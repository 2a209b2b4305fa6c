#pragma once
#include <QString>

#include <stdexcept>

namespace morvel::report {

// A report that cannot be built, loaded or written; the message is Czech and ready for the
// program's error window.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

} // namespace morvel::report
