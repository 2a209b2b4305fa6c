#include "invoicing/core/posting/document_number_use.h"

#include "invoicing/core/invoicing_session.h"
#include "invoicing/core/tables/invoicing_tables.h"
#include "ledger/core/tables/journal_table.h"

#include <algorithm>

namespace morvel::invoicing {

namespace {

QStringList ledgers_of(const InvoicingSession& session) {
    QStringList ledgers{session.ledgerFolder()};
    if (session.ledgerElsewhere()) ledgers << session.mainComputerFolder;
    return ledgers;
}

} // namespace

QStringList documents_numbered(const InvoicingSession& session, const ledger::DocumentNumberCheck& check) {
    QStringList origins = ledger::other_documents_numbered(session.invoicingFolder(), provisional_journal_name, check);
    for (const QString& folder : ledgers_of(session))
        origins << ledger::other_documents_numbered(folder, ledger::journal_table_name, check);
    return origins;
}

qint64 first_free_document(const InvoicingSession& session, int year, int month) {
    qint64 highest = ledger::highest_document_number(session.invoicingFolder(), provisional_journal_name, year, month);
    for (const QString& folder : ledgers_of(session))
        highest = std::max(highest, ledger::highest_document_number(folder, ledger::journal_table_name, year, month));
    return highest + 1;
}

} // namespace morvel::invoicing
