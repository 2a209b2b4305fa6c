#include "shared/core/unnamed_caption.h"

#include <QRegularExpression>

namespace morvel {

bool is_unnamed_caption(const QString& caption) {
    static const QRegularExpression unnamed(QStringLiteral("^(\\d+\\.\\s*)?nezadáno(\\s+\\d+)?$"));
    const QString text = caption.trimmed();
    return text.isEmpty() || unnamed.match(text).hasMatch();
}

QString shown_caption(const QString& caption, const QString& fallback) {
    return is_unnamed_caption(caption) ? fallback : caption.trimmed();
}

} // namespace morvel
