#pragma once
#include "ledger/core/run_progress.h"

#include <QString>
#include <QStringList>

namespace morvel::store {
class Database;
}

namespace morvel::service {

// The text file of the accounts' turnovers (TForm14): per account key (SU, AU, cost centre) in
// key order three lines: the key, the 13 debit and the 13 credit sums of months 0-12 (rows of an
// earlier year count in month 0).
QStringList turnover_lines(store::Database& ledger, int firm_year, const ledger::RunProgress& progress = {});

// "Obraty<yy>.txt".
QString turnover_file_name(int firm_year);

// Writes the file into the ledger folder and gives the message that says where it is.
QString write_turnover_file(store::Database& ledger, const QString& ledger_folder, int firm_year,
                            const ledger::RunProgress& progress = {});

} // namespace morvel::service
