#pragma once
#include <QString>

namespace morvel::ledger {

// How the entry reads its cells.

// "Given": holds a character other than blank and "0" (so "0,00" is given because of the comma).
bool je_udaj(const QString& text);
// A non-zero amount: a character other than blank and "0", not counting the first decimal comma.
bool jsou_koruny(const QString& text);
// Holds a character other than blank.
bool udaj_zadan(const QString& text);

// The number of an amount or account cell; 0 for an empty or unreadable text.
double cell_number(const QString& text);
int cell_integer(const QString& text);

// A number as the grid holds it: its shortest decimal form with the decimal comma, 1210.5 -> "1210,5".
QString number_cell_text(double value);

// A rate in its shortest decimal form with the decimal comma: 21 -> "21", 12.5 -> "12,5".
QString rate_text(double rate);

} // namespace morvel::ledger
