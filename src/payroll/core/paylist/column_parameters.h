#pragma once
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

// The parameters of one pay-list column (a row of Ridici): its name and, for the columns of
// gross wages and natural wage (modules 1 and 3), what a gross-wage row of it asks for and how
// its amount is computed from its four values.
struct ColumnValue {
    QString title;  // empty: the value is not used
    QString prefill, min, max, standard;  // as typed; an empty min or max is no limit
};

struct ColumnParameters {
    qint64 id = 0;  // Pocitadlo
    int module = 0;
    int column = 0;
    QString name;
    int days = 0;   // Jake_dny 0-2
    int hours = 0;  // Jake_hodiny 0-3
    bool date = false, centre = false, output = false, machine = false;
    std::array<ColumnValue, 4> values;
    int computation = 0;  // var_vyp 1-12, 0 = not chosen
};

constexpr int highest_prefill_code = 12;
constexpr int computation_count = 12;

// Only the columns of these modules have parameters beyond their name.
bool has_entry_parameters(int module);

// The prefill sources "0 nic nepředřazovat" ... in code order.
QStringList prefill_labels();
// The computation choices "hodnota 1" ... "1 x 2 / 100 x 3 / 100" (code 1 first).
QStringList computation_choices();
// What the parameters window shows for a computation code; "???" for any other.
QString computation_display(int code);
QString days_text(int kind);
QString hours_text(int kind);
QStringList day_kinds();   // "žádné", "odpracované", "neodpracované"
QStringList hour_kinds();  // ... and "vedlejší poměr"

// The first fault of the parameters about to be saved; only modules 1 and 3 are checked.
// `value` is the 0-based value whose prefill is refused, or -1 when the computation is missing
// (no message: nothing is saved).
struct ColumnParameterFault {
    QString message;
    int value;
};
std::optional<ColumnParameterFault> column_parameter_fault(const ColumnParameters& p);

ColumnParameters read_column_parameters(store::Database& payroll, qint64 id);
// Rewrites the row after the check (ActionError); a column of module 4 keeps its name.
void save_column_parameters(store::Database& payroll, const ColumnParameters& p);

} // namespace morvel::payroll
