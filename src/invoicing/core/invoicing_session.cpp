#include "invoicing/core/invoicing_session.h"

namespace morvel::invoicing {

bool InvoicingSession::ledgerElsewhere() const {
    return mainComputerFolder.toUpper() != ledger.ledgerFolder.toUpper();
}

QString InvoicingSession::ledgerPlaceText() const {
    if (ledgerElsewhere())
        return QStringLiteral("Účetnictví na disku ") + issued.drive.left(1).toUpper() + QLatin1Char(':');
    return QStringLiteral("Účetnictví se vede na tomto počítači ");
}

void InvoicingSession::close() {
    db.reset();
    ledger.db.reset();
}

} // namespace morvel::invoicing
