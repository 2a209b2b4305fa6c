#pragma once
#include <QString>
#include <QStringList>

namespace morvel {

// Patterns for "column LIKE ? ESCAPE '\'" that match the typed text as ordinary characters:
// a percent sign, an underscore or a backslash in it is matched as itself.
QString like_contains(const QString& text);
QString like_prefix(const QString& text);
// "(UPPER(a) LIKE UPPER(?) ESCAPE '\' OR UPPER(b) …)" over the columns (names from code): one
// bound pattern a column, matched in Czech upper case.
QString upper_like_any(const QStringList& columns);
inline const QString like_escape = QStringLiteral(" ESCAPE '\\'");

} // namespace morvel
