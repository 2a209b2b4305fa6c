#pragma once
#include "ledger/core/saldo/accounting_state_layout.h"
#include "ledger/core/saldo/saldo_choice.h"

class QWidget;

namespace morvel::ledger {

struct LedgerSession;
struct PreparedBook;

// The prints of a saldokonto run over its work table, ready for the preview.
PreparedBook current_state_book(LedgerSession& session, const SaldoChoice& choice, const QString& table,
                                bool itemised);
PreparedBook debts_list_book(LedgerSession& session, const SaldoChoice& choice, const QString& table, bool itemised);
// The accounting state; `outside_accounts` counts the invoices left out of its recapitulation.
PreparedBook accounting_state_book(LedgerSession& session, const SaldoChoice& choice, const QString& table,
                                   const AccountingStatePrint& print, int* outside_accounts = nullptr);
PreparedBook accounting_list_book(LedgerSession& session, const QString& table, int month, const QString& month_text);

// Shows them in the shared preview and waits until it is closed.
void preview_current_state(QWidget* parent, LedgerSession& session, const SaldoChoice& choice, const QString& table,
                           bool itemised);
void preview_debts_list(QWidget* parent, LedgerSession& session, const SaldoChoice& choice, const QString& table,
                        bool itemised);
void preview_accounting_state(QWidget* parent, LedgerSession& session, const SaldoChoice& choice, const QString& table,
                              const AccountingStatePrint& print);
void preview_accounting_list(QWidget* parent, LedgerSession& session, const QString& table, int month,
                             const QString& month_text);

} // namespace morvel::ledger
