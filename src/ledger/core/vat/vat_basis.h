#pragma once
#include "platform/report/data_sources.h"

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

// "Podklady DPH": one line per VAT column group that holds a code, for the journal rows of months
// from-to of `year` with a taxable-supply date, ordered by code, document and row; codes as the
// journal holds them. Handed to the template uc_podklady_dph as the dataset "PodkladyDPH" with
// the variables "mesod", "mesdo" and "roro".
report::DataSources vat_basis_sources(store::Database& db, int year, int from_month, int to_month);

inline const QString vat_basis_template = QStringLiteral("uc_podklady_dph.fr3");

} // namespace morvel::ledger
