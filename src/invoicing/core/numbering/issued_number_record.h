#pragma once
#include <QString>
#include <QStringList>

namespace morvel::invoicing {

// The numbers the issued invoices of a year were given, one a line, in the year's invoicing
// folder: an invoice issued without its data archive and without a posting holds its number
// here only, and a number of it typed again is refused, while a cancel's gap is not listed.
inline const QString issued_numbers_file_name = QStringLiteral("vydana_cisla_fa.txt");

// The numbers listed; none when the file is missing. Throws FileError when it is there but is no
// regular file, is a link or cannot be read: a number given could otherwise be given again.
QStringList recorded_issued_numbers(const QString& invoicing_folder);

// Adds `number` to the list under the folder's invoice lock; the file is replaced whole. Throws
// FileError.
void record_issued_number(const QString& invoicing_folder, const QString& number);

} // namespace morvel::invoicing
