#pragma once

class QWidget;

namespace morvel::invoicing {

struct InvoicingSession;

// Read-only views of the ledger's code lists, opened from the posting dialog; each closes with
// "Zpět" or Esc.
void show_chart_viewer(QWidget* owner, InvoicingSession& session);              // TForm156 "Účtová osnova"
void show_outputs_viewer(QWidget* owner, InvoicingSession& session);            // TForm11 "Povolené výkony"
void show_calculation_units_viewer(QWidget* owner, InvoicingSession& session);  // TForm12 "Kalkulační jednotky"

} // namespace morvel::invoicing
