#pragma once

class QWidget;

namespace morvel::invoicing {

struct InvoicingSession;

// The task windows of the invoicing menu. Each is made on first use, kept while the program
// runs (the main window `owner` is its parent) and shown modally.
void open_invoicing_address_book(QWidget* owner, InvoicingSession& session);  // acAdresar: TFAdresy

} // namespace morvel::invoicing
