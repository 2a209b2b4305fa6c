#include "shared/core/named_message.h"

namespace morvel {

QString named_message(const QString& name, const QString& message) {
    return name.isEmpty() ? message : QStringLiteral("„%1“: %2").arg(name, message);
}

} // namespace morvel
