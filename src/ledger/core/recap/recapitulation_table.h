#pragma once
#include <QString>
#include <QStringList>

namespace morvel {
struct FileDateParts;
}

namespace morvel::ledger {

struct MonthFigures;

inline constexpr int recapitulation_rows = 13;   // "Stav k 1.1." and the twelve months
inline constexpr int recapitulation_columns = 6; // data columns after the row name

// Column headings 1-6 and the row names of months 0-12.
const QStringList& recapitulation_headings();
const QStringList& recapitulation_row_names();

// The texts of a month's data cells (columns 1-6): batches, rows, rows with an account, debit
// and credit as amounts of width 15 with " Kč", last entry time; a zero stays empty.
QStringList recapitulation_cells(const MonthFigures& figures);

// `kontrola_podvojnosti`: debit and credit of the month differ by 0.001 or more.
bool is_unbalanced(const MonthFigures& figures);

// A file time as the recapitulation's labels show it: "d.m.yyyy hh:mm".
QString file_time_text(const FileDateParts& parts);

} // namespace morvel::ledger
