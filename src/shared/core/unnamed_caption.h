#pragma once
#include <QString>

namespace morvel {

// Names the user gives to optional fields (evaluations, aspects, indications) are stored as
// "nezadáno" ("nezadáno 3", "2. nezadáno") until set. Such a name is no label: the field shows
// `fallback` instead ("Hledisko 3").
bool is_unnamed_caption(const QString& caption);
QString shown_caption(const QString& caption, const QString& fallback);

} // namespace morvel
