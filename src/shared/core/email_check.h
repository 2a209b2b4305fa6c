#pragma once
#include <QString>

namespace morvel {

// True when the trimmed text has the form name@domain.tld (a top-level domain of two letters or more).
bool is_valid_email(const QString& text);

} // namespace morvel
