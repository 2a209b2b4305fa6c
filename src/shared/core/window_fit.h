#pragma once
#include <QMargins>
#include <QRect>

namespace morvel {

// The decoration a desktop adds around a window at the least: a title bar of 30 px and a border
// of 4. Before a window is first shown the platform knows no frame of it (the window manager adds
// it when it maps the window), and the offscreen platform draws a thin one: a window placed by
// what the platform tells would open with its bottom below the screen by its title bar.
inline constexpr int title_bar_allowance = 30;
inline constexpr int border_allowance = 4;

// What the desktop's decoration adds around a window's client area: the frame the platform
// reports, with at least the allowances above on each side.
QMargins decoration_around(const QMargins& reported);

// A window's outer frame placed on a screen's free area: shrunk to the area where it is larger,
// then moved the shortest way that brings it wholly inside.
QRect frame_inside(const QRect& frame, const QRect& free);

} // namespace morvel
