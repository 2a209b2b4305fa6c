#pragma once
#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace morvel::gallery {

class DemoInstall;

// Hands a shown window to whoever looks at it (the census, the screenshots).
using WindowVisit = std::function<void(QWidget* window)>;

// One window of a program and how a user reaches it from the program's main window.
struct CataloguedWindow {
    QString program;  // "Ledgrix", "Raruzezu", "Morvel"
    QString name;     // file name of its picture: the form name, with the state shown
    std::function<void(DemoInstall&, const WindowVisit&)> open;
};

// Every window of every built program, each reached the way the user reaches it.
const std::vector<CataloguedWindow>& window_catalogue();

// A window of a task on the open firm: not a program's main window, nor one of the launcher or
// the service program, which work on every firm.
bool works_on_the_firm(const CataloguedWindow& entry);

// Runs `trigger`, which opens a window (modal or not, perhaps after a message), and visits the
// first new top-level window once it is shown and laid out; then closes it, so that a modal
// `exec()` inside `trigger` returns. False when no window came up.
bool visit_opened(const std::function<void()>& trigger, const WindowVisit& visit);

// Visits a program's main window itself.
void visit_shown(QWidget* window, const WindowVisit& visit);

} // namespace morvel::gallery
