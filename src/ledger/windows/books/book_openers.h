#pragma once

class QWidget;

namespace morvel::ledger {

struct LedgerSession;

// Main menu "Obratová předvaha": TForm26 with its trial-balance part alone.
void open_trial_balance(QWidget* owner, LedgerSession& session);
// Main menu "Výstupy": the outputs group "Tiskové sestavy" with the books among its outputs.
void open_ledger_outputs(QWidget* owner, LedgerSession& session);

} // namespace morvel::ledger
