#include "shared/core/window_fit.h"

#include <algorithm>

namespace morvel {

QMargins decoration_around(const QMargins& reported) {
    return {std::max(reported.left(), border_allowance), std::max(reported.top(), title_bar_allowance),
            std::max(reported.right(), border_allowance), std::max(reported.bottom(), border_allowance)};
}

QRect frame_inside(const QRect& frame, const QRect& free) {
    QRect placed(frame.topLeft(), frame.size().boundedTo(free.size()));
    placed.moveLeft(std::clamp(placed.left(), free.left(), free.right() + 1 - placed.width()));
    placed.moveTop(std::clamp(placed.top(), free.top(), free.bottom() + 1 - placed.height()));
    return placed;
}

} // namespace morvel
