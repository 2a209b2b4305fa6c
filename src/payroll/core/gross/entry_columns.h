#pragma once
#include "payroll/core/paylist/column_parameters.h"

#include <QList>
#include <QStringList>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

struct StatutoryParameters;

// The columns gross-wage entry offers: those of modules 1, 3 and 4 and the module-5 columns the
// settings name for the four compensation kinds, ordered by module, column and Pocitadlo.
QList<ColumnParameters> entry_columns(store::Database& payroll, const StatutoryParameters& statutory);

// Which page of the entry a column opens.
enum class EntryPage { Common, Compensation, QuarantineAllowance };
EntryPage entry_page_of(int module);

// The ledger's outputs as "Povolené výkony v účetnictví" lists them (read only): output, text,
// allowed centres St1..St10, interval Stod..Stdo, in the order of By_Vykon.
QStringList allowed_output_headers();
QList<QStringList> allowed_outputs(store::Database& ledger);

} // namespace morvel::payroll
