#pragma once
#include <QString>
#include <QStringList>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

// An item of the piece-work price list Vstup_ex: work number, rate in whole crowns, text.
struct ExternalInput {
    qint64 id = 0;  // Pocitadlo; 0 for a new item
    QString work_number, rate, text;  // as typed
};

// Every fault of an item about to be saved, all at once.
QStringList external_input_faults(const ExternalInput& input);
// Writes the item after the checks (ActionError with the faults one a line).
void save_external_input(store::Database& payroll, ExternalInput& input);
void delete_external_input(store::Database& payroll, qint64 id);
// The list is made when first opened; true when it was missing.
bool create_external_inputs_if_missing(store::Database& payroll);

} // namespace morvel::payroll
