#include "platform/firebird/firebird_error.h"

namespace morvel::firebird {

FirebirdError::FirebirdError(Kind kind, const QString& message)
    : std::runtime_error(message.toStdString()), kind_(kind), message_(message) {}

} // namespace morvel::firebird
