#pragma once
#include <QString>

namespace morvel {

// Patterns for "column LIKE ? ESCAPE '\'" that match the typed text as ordinary characters:
// a percent sign, an underscore or a backslash in it is matched as itself.
QString like_contains(const QString& text);
QString like_prefix(const QString& text);
inline const QString like_escape = QStringLiteral(" ESCAPE '\\'");

} // namespace morvel
