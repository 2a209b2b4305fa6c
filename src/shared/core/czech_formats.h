#pragma once
#include <QString>

namespace morvel {

// Czech number and date conventions for the whole process (decimal comma, "d.M.yyyy").
void apply_czech_formats();
inline QString short_date_format() { return QStringLiteral("d.M.yyyy"); }

} // namespace morvel
