#pragma once
#include "ledger/core/books/debit_credit.h"
#include "ledger/core/outputs/universal_output_sql.h"
#include "ledger/core/tables/journal_parts.h"

#include <QVariant>

#include <array>
#include <optional>
#include <vector>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

// The journal rows of one set of sort values, summed.
struct UniversalGroup {
    std::array<QVariant, 4> group_values;  // of subtotal levels 1-4, as the rows hold them
    DebitCreditSum amounts;
};

// The selected rows summed by the values of the sort fields, in the order of the sort boxes:
// for the summary, the same lines as adding the sorted rows one by one, without sorting a
// million rows. Nothing where the lines could differ: a subtotal field that is not sorted by,
// values level in the order but stored differently (1 and 1.0), an amount not counted in
// millionths. A journal of several parts of `rows_for_a_part` rows is summed on several cores.
std::optional<std::vector<UniversalGroup>> universal_summary_groups(store::Database& db,
                                                                    const UniversalSelection& selection,
                                                                    const UniversalEntries& entries,
                                                                    qint64 rows_for_a_part = journal_rows_for_a_part);

} // namespace morvel::ledger
