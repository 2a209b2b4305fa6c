#include "shared/core/window_fit.h"

#include <gtest/gtest.h>

using namespace morvel;

// The frames as windows met them on a 1280×1024 desk: the print preview left to the window
// manager at y≈740 with its bottom below the screen, a window as tall as the screen whose title bar
// pushed its buttons off, one dragged off to the left; and under a top panel of 32 px.
TEST(WindowFit, AFrameIsShrunkToTheFreeAreaAndMovedWhollyOntoIt) {
    const QRect desk(0, 0, 1280, 1024);
    const QRect under_panel(0, 32, 1280, 992);
    const struct {
        const char* what;
        QRect free, frame, placed;
    } cases[] = {
        {"preview at y 740", desk, {110, 740, 1061, 289}, {110, 735, 1061, 289}},
        {"as tall as the screen", desk, {190, 0, 900, 1054}, {190, 0, 900, 1024}},
        {"wider and taller", desk, {-50, 20, 1400, 1100}, {0, 0, 1280, 1024}},
        {"off to the left", desk, {-300, 100, 600, 400}, {0, 100, 600, 400}},
        {"off to the right", desk, {1000, 100, 600, 400}, {680, 100, 600, 400}},
        {"inside stays", desk, {190, 192, 900, 670}, {190, 192, 900, 670}},
        {"exactly the desk", desk, desk, desk},
        {"under a panel", under_panel, {100, 0, 500, 300}, {100, 32, 500, 300}},
        {"under a panel, tall", under_panel, {100, 10, 500, 1024}, {100, 32, 500, 992}},
    };
    for (const auto& c : cases) {
        const QRect placed = frame_inside(c.frame, c.free);
        EXPECT_EQ(placed, c.placed) << c.what;
        EXPECT_TRUE(c.free.contains(placed)) << c.what;
    }
}

TEST(WindowFit, TheDecorationHasATitleBarAndABorderWhereThePlatformTellsLess) {
    const QMargins least(border_allowance, title_bar_allowance, border_allowance, border_allowance);
    EXPECT_EQ(decoration_around(QMargins()), least) << "before the desktop maps the window";
    EXPECT_EQ(decoration_around(QMargins(2, 2, 2, 2)), least) << "the offscreen platform's thin frame";
    EXPECT_EQ(decoration_around(QMargins(1, 37, 6, 1)), QMargins(4, 37, 6, 4)) << "a taller title bar, a wider border as told";
}
