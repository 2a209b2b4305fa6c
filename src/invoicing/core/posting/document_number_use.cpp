#include "invoicing/core/posting/document_number_use.h"

#include "invoicing/core/invoicing_session.h"
#include "invoicing/core/tables/invoicing_tables.h"
#include "ledger/core/tables/journal_table.h"

namespace morvel::invoicing {

QStringList documents_numbered(const InvoicingSession& session, const ledger::DocumentNumberCheck& check) {
    QStringList origins = ledger::other_documents_numbered(session.invoicingFolder(), provisional_journal_name, check);
    QStringList ledgers{session.ledgerFolder()};
    if (session.ledgerElsewhere()) ledgers << session.mainComputerFolder;
    for (const QString& folder : ledgers) origins << ledger::other_documents_numbered(folder, ledger::journal_table_name, check);
    return origins;
}

} // namespace morvel::invoicing
