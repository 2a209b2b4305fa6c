#pragma once

class QWidget;

namespace morvel::ledger {

struct LedgerSession;

// Main menu "Vstup do saldokonta": TForm32 with its month list of the firm's year.
void open_saldo(QWidget* owner, LedgerSession& session);
// Main menu "Pohledávky a závazky": TForm127.
void open_receivables_books(QWidget* owner, LedgerSession& session);

} // namespace morvel::ledger
