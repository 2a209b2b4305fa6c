#pragma once
#include <QStringList>

namespace morvel::store {
class Database;
}
namespace morvel::ledger {
struct LedgerSession;
}

namespace morvel::invoicing {

// The four ledger code lists the posting checks search, copied into the session each time
// "Fakturace" runs: the chart in the order of By_Ucet, outputs, texts (the ledger core's line
// formats and lookups) and the calculation units as six digits.
void load_code_lists(ledger::LedgerSession& session);

// Kalk_jed numbers above 0 and below 999999 in number order, six digits each; none without the table.
QStringList read_calculation_unit_lines(store::Database& ledger_db);

// The unit padded with "0" to six characters is one of the lines ("1234" and "001234" match
// 001234; "0001234" never does).
bool calculation_unit_listed(const QStringList& units, const QString& unit);

} // namespace morvel::invoicing
