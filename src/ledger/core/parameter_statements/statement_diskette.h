#pragma once
#include "ledger/core/parameter_statements/statement_rounding.h"
#include "ledger/core/parameter_statements/statement_values.h"

#include <QStringList>

namespace morvel::ledger {

// The contributory statements for the outside state accounting systems, one diskette file each.
enum class DisketteSystem { Muzo = 1, Aris = 2 };

struct DisketteRequest {
    QString ico;  // the firm's company number
    int year = 0;
    int month = 12;
};

// "00001234": the company number left-padded with zeros to eight characters at least.
QString ico8(const QString& ico);
// The MÚZO statement file on the diskette: "<IČO8>.10".
QString muzo_file_name(const QString& ico);

// The MÚZO lines (75 characters each): every value above a tenth of a haller of the balance
// sheet, income statement and annex, sum rows left out.
QStringList muzo_lines(const StatementValues& values, const DisketteRequest& request);
// The ARIS lines (28 characters each): header, a section line before each statement and its
// values, sum rows included.
QStringList aris_lines(const StatementValues& values, const DisketteRequest& request);

// Writes the system's file into `folder` (MÚZO also "jasuparm.fil"), each under a temporary name
// renamed when whole, in the code page of the outside systems with CR LF; gives the message that
// tells the user how many lines went where. Throws FileError when a file cannot be written.
QString write_statement_diskette(DisketteSystem system, const QString& folder, const StatementValues& values,
                                 const DisketteRequest& request);

} // namespace morvel::ledger
