#include "shared/core/like_pattern.h"

#include "platform/store/sql_tokens.h"

namespace morvel {

namespace {
QString escaped(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}
} // namespace

QString like_contains(const QString& text) {
    return QLatin1Char('%') + escaped(text) + QLatin1Char('%');
}
QString upper_like_any(const QStringList& columns) {
    QStringList parts;
    for (const QString& column : columns)
        parts << QStringLiteral("UPPER(%1) LIKE UPPER(?)").arg(store::quote_identifier(column)) + like_escape;
    return QLatin1Char('(') + parts.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

QString like_prefix(const QString& text) {
    return escaped(text) + QLatin1Char('%');
}

} // namespace morvel
