#pragma once
#include "ledger/core/firm/firm_opening.h"

#include <QString>

namespace morvel {
struct ModuleState;
}

namespace morvel::invoicing {

struct InvoicingSession;

// The firm Morvel.ini names for invoicing, only when it passes the firm-folder rule (a folder
// directly under the data root, ending in the year, holding the ledger's Setup.db); else none.
QString restore_invoicing_firm(ModuleState& state);

struct InvoicingOpening {
    bool endProgram = false;  // ledger files are missing: the program cannot go on
};

// Opens `session.ledger.firm`: folders and firm label, the ledger files check, the ledger and
// issued-invoice control records, Hodnoty.db, the invoicing tables, the table upgrade, the VAT
// rates and the posting template. A failure propagates with a message naming the file and
// leaves the session closed.
InvoicingOpening open_invoicing_firm(InvoicingSession& session, const ledger::OpeningDialogue& dialogue);

} // namespace morvel::invoicing
