#pragma once
#include <QString>
#include <optional>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

// A machine of Stroje whose hours are entered with the gross wages and posted at its rate.
// Cost centre 99 stands for the home cost centre of the employee who worked with it.
struct Machine {
    qint64 id = 0;  // Pocitadlo; 0 for a new machine
    QString number, synthetic, analytic, centre, output, rate;  // as typed
};

enum class MachineField { Number, Synthetic, Output, Rate };
struct MachineFault {
    QString message;
    MachineField field;
};
// The first fault in the order the window checks; nothing for a machine that may be saved.
std::optional<MachineFault> machine_fault(const Machine& machine);

// Writes the machine (a new row or the row of its id) after the checks; throws ActionError.
void save_machine(store::Database& payroll, Machine& machine);
void delete_machine(store::Database& payroll, qint64 id);

} // namespace morvel::payroll
