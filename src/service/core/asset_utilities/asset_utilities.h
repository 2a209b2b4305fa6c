#pragma once
#include "ledger/core/run_progress.h"

#include <QString>
#include <QStringList>

namespace morvel::store {
class Database;
}

namespace morvel::service {

// The service program's utilities over the fixed-asset tables of the firm's asset folder.

// A number in the general format of the DM file: up to 15 significant digits, no trailing zeros,
// "," as the decimal separator; "0" when its absolute value is 0.001 or less.
QString dm_number(double value);

// The DM file's name check: at least 5 characters ending with ".TXT".
bool dm_file_name_ok(const QString& path);

// The lines of the DM file (TForm29) for month `month` of the firm's year: every asset of `Daz`
// in inventory-number order that was placed by the month and not disposed of by it.
QStringList dm_lines(store::Database& assets, int firm_year, int month, const ledger::RunProgress& progress = {});

// Writes the file (under a temporary name, renamed when whole). Throws FileError when the
// folder does not exist or the file cannot be written.
void write_dm_file(const QString& path, const QStringList& lines);

QString empty_tax_values_question();
// Empties the eight tax-depreciation fields of every asset (TForm42) in one transaction; gives
// the number of assets.
int empty_tax_values(store::Database& assets, const ledger::RunProgress& progress = {});

// `Uprav_cestu`: "A:\" typed as three characters becomes "A:"; any other text stays.
QString partial_register_folder(const QString& typed);

// Appends every row of the partial register `table` (`Daz` or `Dhim`) of `partial_folder` to the
// firm's table by the copy rules, in one transaction; gives the number of rows appended.
int merge_partial_register(store::Database& assets, const QString& table, const QString& partial_folder);

QString merge_done_message(int count);

} // namespace morvel::service
