#pragma once
#include "platform/report/data_sources.h"

#include <QString>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

inline const QString journal_print_template = QStringLiteral("uc_ucetni_denik.fr3");

enum class JournalOrder { Batch, Document, Date, Account };

// The journal print's boxes as typed: the months ("0" in the first for the state at 1 January),
// batches and documents (blank for no limit).
struct JournalPrintEntries {
    QString month_from, month_to, batch_from, batch_to, document_from, document_to;
    JournalOrder order = JournalOrder::Batch;
    bool subtotals = true;
};

// The limits in words for the template ("Měsíc 3-3  dávka>=2").
QString journal_filter_text(const JournalPrintEntries& entries, int year);

// The dataset "Uctovnano" with every journal column of the chosen rows in the chosen order, and
// `skupina` / `skupina_text`, the group of the order for the subtotals; and the values "roro",
// "filtr", "tridit", "seskupovat" and "firma". Throws ActionError when a month box is not a number.
report::DataSources journal_print_sources(store::Database& db, int year, const QString& firm_folder,
                                          const JournalPrintEntries& entries);

} // namespace morvel::ledger
