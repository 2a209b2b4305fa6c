#pragma once
#include <QStringList>

class QWidget;

namespace morvel::gallery {

// What a user would find wrong in a shown window at 1280×1024: a text that is an object name
// ("Edit34"), a label, button, tab or column header too narrow for its text, a button with
// nothing on it, two controls on top of each other, a control outside its window, a window
// larger than the desk; in a print preview also the print's faults (print_census.h), once the
// report is laid out. Each fault is one Czech-free line naming the control.
QStringList census_faults(QWidget* window);

// How a fault names a control: its class and object name.
QString control_name(const QWidget* w);

} // namespace morvel::gallery
