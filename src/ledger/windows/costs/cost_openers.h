#pragma once

class QWidget;

namespace morvel::ledger {

struct LedgerSession;

// The cost-accounting windows of the main menu, each made on first use and kept.
void open_cost_calculation(QWidget* owner, LedgerSession& session);       // "Kalkulace": TForm38
void open_overhead_distribution(QWidget* owner, LedgerSession& session);  // "Rozpuštění režií": TForm49
void open_work_in_progress(QWidget* owner, LedgerSession& session);       // "Nedokončená výroba": TForm56
void open_last_year_costs(QWidget* owner, LedgerSession& session);        // "Náklady minulého roku": TForm55
void open_foreign_currency(QWidget* owner, LedgerSession& session);       // "Cizí měna": TForm76

} // namespace morvel::ledger
