#include "shared/core/action_error.h"

namespace morvel {

int to_int_or_throw(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok) throw ActionError(QStringLiteral("„%1“ není platné celé číslo.").arg(text));
    return value;
}

} // namespace morvel
