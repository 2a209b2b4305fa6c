#pragma once
#include <QString>

namespace morvel::service {

// The text cut to `width` characters; shorter texts stay as they are.
inline QString cut_to(const QString& text, int width) {
    return text.left(width);
}

// The text cut to `width` characters and filled with blanks to exactly that width.
inline QString fixed_width(const QString& text, int width) {
    return text.left(width).leftJustified(width, u' ');
}

} // namespace morvel::service
