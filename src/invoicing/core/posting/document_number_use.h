#pragma once
#include "ledger/core/posting/repeated_document.h"

namespace morvel::invoicing {

struct InvoicingSession;

// The origins of other documents the month already holds under the number: in the provisional
// journal and in the ledger (and the main computer's) that the transfer takes it to.
QStringList documents_numbered(const InvoicingSession& session, const ledger::DocumentNumberCheck& check);

// The first document number above every one the month holds in the provisional journal and the
// ledger(s): what a run that numbers its documents starts from unless the user types another.
qint64 first_free_document(const InvoicingSession& session, int year, int month);

} // namespace morvel::invoicing
