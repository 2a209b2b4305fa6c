#pragma once
#include "ledger/core/run_progress.h"

#include <QString>
#include <QStringList>

namespace morvel::store {
class Database;
}

namespace morvel::service {

// The export of journal rows (TForm16) into `Uc_pol.txt`: two fixed lines per row of the firm's
// year that passes every from-to limit.
struct JournalRowLimits {
    enum class Side { All, Debit, Credit };
    Side side = Side::All;
    int month_from = 1, month_to = 12;
    qint64 document_from = 0, document_to = 99999999;
    qint64 date_from = 0, date_to = 99999999;  // yyyymmdd
    double amount_from = -999999999999.99, amount_to = 999999999999.99;
    int su_from = 0, su_to = 999, au_from = 0, au_to = 999;
    int centre_from = 0, centre_to = 99, output_from = 0, output_to = 999;
    qint64 unit_from = 0, unit_to = 999999;
    double nj1_from = -999999999999.999, nj1_to = 999999999999.999;
    double nj2_from = -999999999999.999, nj2_to = 999999999999.999;
    double invoice_from = 0, invoice_to = 999999999999.0;
};

// The limit fields as typed, in the window's order of pairs; a blank field takes its default.
struct JournalRowLimitFields {
    QString month[2], document[2], date[2], amount[2], su[2], au[2], centre[2], output[2], unit[2], nj1[2], nj2[2],
        invoice[2];
    QString side;  // "Vše", "MD", "DAL" or blank
};
JournalRowLimits journal_row_limits(const JournalRowLimitFields& fields);

// A DDMMRRRR text (padded with '0' on the right) as the number yyyymmdd.
qint64 date_number(const QString& ddmmyyyy);

// The two lines of each exported row, in `Pocitadlo` order.
QStringList journal_row_lines(store::Database& ledger, int firm_year, const JournalRowLimits& limits,
                              int* count = nullptr, const ledger::RunProgress& progress = {});

// Writes `Uc_pol.txt` into the ledger folder; gives the message with the number of rows.
QString write_journal_rows_file(store::Database& ledger, const QString& ledger_folder, int firm_year,
                                const JournalRowLimits& limits, const ledger::RunProgress& progress = {});

} // namespace morvel::service
