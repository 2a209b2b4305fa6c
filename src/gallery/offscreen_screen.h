#pragma once
#include <QByteArray>

namespace morvel::gallery {

// Points the offscreen platform at one screen of 1280×1024 at 96 dpi, the smallest desk the
// windows must fit. Call before the application object exists.
void use_offscreen_desk();

} // namespace morvel::gallery
