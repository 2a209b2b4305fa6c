#pragma once
#include "ledger/core/firm/firm_setup.h"
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"

#include <QDateTime>
#include <QList>
#include <optional>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

// The accounting document (účetní doklad): the journal rows of one document number, each document
// on its own page with its totals, the firm's header and the signature boxes. Printed by range
// from the main menu and right after "Zapsat a doklad" with exactly the rows of that write.

// Section `ucetni_doklad_podrobnosti` of Nastaveni.ini: the approval block of budget organisations.
struct DocumentApproval {
    bool print = false; // `tisk_informaci`: the block printed, the print date and time left out
    QString prikazce, spravce, prubezna_kontrola, nasledna_kontrola;
};
DocumentApproval read_document_approval(const QString& ledger_folder);

// "Číslo od-do" of the print by range: blank from is 1, blank to 999999999; a reversed range is
// refused with its message.
struct DocumentRange {
    qint64 from = 1, to = 999999999;
    QString fault;
};
DocumentRange document_range(const QString& from, const QString& to);

// Dataset "doklad": the documents of a month within a range, by number and row.
report::DataSources documents_in_range_sources(store::Database& ledger_db, int year, int month,
                                               const DocumentRange& range);
// Dataset "doklad": the rows of `ids` in their order of writing (never "rows above a remembered
// counter": other programs may have appended meanwhile).
report::DataSources written_rows_sources(store::Database& ledger_db, const QList<qint64>& ids);

enum class DocumentForm {
    ByRange, // "Datum uskutečnění účetního případu:"
    Written, // "Zúčtováno dne:"
};
// The report over the "doklad" rows; the header items are filled from `firm` and `year`.
report::Report accounting_document_report(DocumentForm form, const FirmSetup& firm, int year,
                                          const DocumentApproval& approval, const QDateTime& printed);

// The row texts of the print: accounts with dots for zeros, amounts and invoice numbers as dots
// when they are zero.
QString document_account_text(int su, int au, int st, int output);
QString document_amount_text(double amount);
QString document_invoice_text(double invoice);

} // namespace morvel::ledger
