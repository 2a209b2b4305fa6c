#pragma once
#include <QString>

namespace morvel {

// Czech number and date conventions for the whole process (decimal comma, "d.M.yyyy").
void apply_czech_formats();

} // namespace morvel
