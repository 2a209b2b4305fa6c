#pragma once
#include <QString>

#include <stdexcept>

namespace morvel::firebird {

// A failure of the Firebird database: the connection could not be made, a statement was refused,
// or a value does not fit its parameter. The message is the engine's own text (with our Czech
// words around it) and never holds the password.
class FirebirdError : public std::runtime_error {
public:
    enum class Kind { Connection, Statement, Value };
    FirebirdError(Kind kind, const QString& message);

    Kind kind() const { return kind_; }
    QString message() const { return message_; }

private:
    Kind kind_;
    QString message_;
};

} // namespace morvel::firebird
