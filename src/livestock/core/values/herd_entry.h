#pragma once
#include <QString>

namespace morvel::livestock {

// A breeding animal's first text line names its first entry into the herd:
// "Datum původního zařazení do stáda: MM/YYYY".
QString herd_entry_line(int month, int year);

// The year of first entry into the herd that such a line names, or `data_year` when the line names none.
int herd_entry_year(const QString& first_line, int data_year);

} // namespace morvel::livestock
