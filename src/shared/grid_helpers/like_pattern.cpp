#include "shared/grid_helpers/like_pattern.h"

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
QString like_prefix(const QString& text) {
    return escaped(text) + QLatin1Char('%');
}

} // namespace morvel
