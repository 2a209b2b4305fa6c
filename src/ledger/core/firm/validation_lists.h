#pragma once
#include <QStringList>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

struct LedgerSession;

// The in-memory validation lists of the code lists, read by the journal entry and the full
// check. Each call rebuilds one list of the session; a missing table gives an empty list.

// Osnova in stored order: Su(3) Au(3) St1..St10 Stod Stdo (2 each) Nazev.
void Nacti_osnovu(LedgerSession& session);
// Vykony in the order of By_Vykon: Vykon(3) St1..St10 Stod Stdo (2 each).
void Nacti_vykony(LedgerSession& session);
// The same lines of the ledger folder `ledger_db` (the stock entry checks activities by them).
QStringList output_lines(store::Database& ledger_db);
// Texty in the order of By_Ucty: Ucty padded with "*" to 22 characters, then Text.
void Nacti_texty(LedgerSession& session);
// Kalk_jed numbers between 0 and 99999999 (both excluded) in number order, 8 digits each.
void Nacti_kalkulacni_jednotky(LedgerSession& session);

// The chart and text lines of the ledger folder `ledger_db`, for the other modules' copies of the
// lists; `chart_index` names the index the chart is read in (empty: the order of writing).
QStringList chart_lines(store::Database& ledger_db, const QString& chart_index = {});
QStringList text_lines(store::Database& ledger_db);

// A number zero-padded to the width; a cost centre of -1 ("any") is written as "..".
QString centre_code(int value);

} // namespace morvel::ledger
