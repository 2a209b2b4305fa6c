#pragma once
#include <QString>

namespace morvel {
class DateValue;
}

namespace morvel::ledger {

struct LedgerSession;

// The month figures of the journal for the session's year (`TForm1.Nacti_ucetni_pripady`):
// for months 0-12 the row count, and over the rows with an account the count, the debit and
// credit sums, the highest batch and the entry time of the last such row; the next batch of
// each month is its highest batch + 1. Rows of earlier years count in month 0, rows of later
// years nowhere. Read by one grouped statement, not a walk of rows; nothing happens while the
// session's interrupt flag is set. A missing journal gives empty figures.
void Nacti_ucetni_pripady(LedgerSession& session);

// An entry time as the recapitulation shows it: "d.m.yyyy h:mm:ss" (the date alone at midnight),
// cut to 20 characters; empty for no date.
QString entry_time_text(const DateValue& moment);

} // namespace morvel::ledger
