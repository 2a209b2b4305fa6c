#pragma once
#include "ledger/core/run_progress.h"
#include "platform/date_value.h"

#include <QString>
#include <optional>

namespace morvel::store {
class Database;
}

namespace morvel::service {

// The bulk correction of journal rows (TForm5): rows that hold every old value given get every
// new value given; nothing else of a row changes.
struct BulkCorrection {
    int month = -1;  // accounting month of the rows; -1 = any, 0 = opening rows of the firm's year
    struct Values {
        std::optional<int> document, su, au, centre, output, partner;
    };
    Values old_values, new_values;
    DateValue new_posting_date;  // null: kept
};

struct BulkCorrectionCount {
    int debit = 0;   // changed rows with a debit amount
    int credit = 0;  // changed rows with a credit amount
};

// "DDMMRRRR" as a date of the firm's year or of any year from 2000 to 2099; null when it is no
// such date (February has 29 days in every year divisible by 4).
DateValue correction_posting_date(const QString& ddmmyyyy, int firm_year);

// The month field: blank, or 0-12.
bool correction_month_ok(const QString& text);

// Whether the start button may be pressed: an old value other than the month, a new value,
// a good month and a blank or good date. The texts are the window's fields.
struct BulkCorrectionFields {
    QString month, old_document, old_su, old_au, old_centre, old_output, old_partner;
    QString new_document, new_su, new_au, new_centre, new_output, new_partner, new_date;
};
bool bulk_correction_ready(const BulkCorrectionFields& fields, int firm_year);
// The correction the fields ask for (the fields pass bulk_correction_ready).
BulkCorrection bulk_correction_of(const BulkCorrectionFields& fields, int firm_year);

// Changes every matching row of the journal in one transaction: all of them or, on an error,
// none. Rows are walked in `Pocitadlo` order; `progress` hears every 25th.
BulkCorrectionCount run_bulk_correction(store::Database& ledger, const BulkCorrection& correction, int firm_year,
                                        const ledger::RunProgress& progress = {});

// "Počet provedených oprav:" with the debit and credit counts on two more lines.
QString bulk_correction_message(const BulkCorrectionCount& count);

} // namespace morvel::service
