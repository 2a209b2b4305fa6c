#pragma once
#include <QString>
#include <QStringList>

class QWidget;

namespace morvel::gallery {

// What a user would find wrong in a shown window at 1280×1024: a text that is an object name
// ("Edit34"), a label, button, tab or column header too narrow for its text, a grid column
// narrower than a cell it shows or just under the grid's edge where the desk has room, a button
// with nothing on it, two controls on top of each other, a control outside a parent, a window
// that with a desktop's title bar (window_decoration) is larger than the desk or reaches off it, a
// maximised one with no place of its own, a key bound twice, a control the Tab key never comes to; each page of a tab widget as well; in a print preview also the print's
// faults (print_census.h), once the report is laid out. Each fault is one Czech-free line naming
// the control.
QStringList census_faults(QWidget* window);

// How a fault names a control: its class and object name.
QString control_name(const QWidget* w);

// A window of a firm's task titled otherwise than "<task> - <firm label>" (shared/core/window_caption.h);
// empty when it follows it. Messages and print previews keep their own titles.
QString title_fault(QWidget* window, const QString& firm_label);

} // namespace morvel::gallery
