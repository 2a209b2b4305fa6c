#pragma once
#include <QString>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

struct PayrollSettingsRecord;

// Builds Ridici.db anew with one row per column of the record's layout, named as the first
// set-up names them; the old table is replaced only when the new one is whole.
void build_pay_list_structure(store::Database& payroll, const PayrollSettingsRecord& record);

// The first set-up of a firm's pay list: the layout must be free of faults (ActionError
// otherwise); Ridici.db is built, then rid_mzdy.idx written, so a set-up cut short leaves the firm
// still without a settings record and it is offered again.
void set_up_pay_list(const QString& payroll_folder, const PayrollSettingsRecord& record);

} // namespace morvel::payroll
