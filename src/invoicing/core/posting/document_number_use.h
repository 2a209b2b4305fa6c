#pragma once
#include "ledger/core/posting/repeated_document.h"

namespace morvel::invoicing {

struct InvoicingSession;

// The origins of other documents the month already holds under the number: in the provisional
// journal and in the ledger (and the main computer's) that the transfer takes it to.
QStringList documents_numbered(const InvoicingSession& session, const ledger::DocumentNumberCheck& check);

} // namespace morvel::invoicing
