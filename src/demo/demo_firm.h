#pragma once
#include <QString>

namespace morvel::demo {

// The firm a fresh install root gets, so that every module has something to open.
QString demo_firm_folder(); // "DEMO26"

// Non-interactive set-up of an install root: builds the model charts and the statement and
// cash-flow definition tables in <install_root>/sablony where missing; when the data root of
// <install_root>/Morvel.ini holds no firm, founds the demonstration firm with the data of every
// module (whole before it is listed) and makes it the current firm of every module. A
// demonstration firm already there gets what later versions added to it.
// Returns an empty text on success, else a Czech message.
QString zaloz_demo(const QString& install_root);

} // namespace morvel::demo
