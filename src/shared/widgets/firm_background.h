#pragma once
#include <QLabel>

namespace morvel {

// Lets the user pick the firm's background picture; shows it in `picture` and keeps its path
// as "pozadi" in the firm's settings. Cancelling changes nothing.
void choose_firm_background(QLabel* picture);

} // namespace morvel
