#pragma once
class QWidget;

namespace morvel::ledger {

struct LedgerSession;

// "Univerzální výstup" of the main menu: its window, kept with its entries, shown modally.
void open_universal_output(QWidget* owner, LedgerSession& session);
// "Pohyby na účtu" of the main menu, the older account-movement output.
void open_account_movement(QWidget* owner, LedgerSession& session);
// The template outputs offered in the outputs group ("Výstupy"), made once and kept.
void make_template_outputs(QWidget* owner, LedgerSession& session);

} // namespace morvel::ledger
