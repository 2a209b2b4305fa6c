#pragma once
#include <QString>

namespace morvel::store {
class Database;
}

namespace morvel::service {

// "Hromadné dohrání bankovních spojení do fixních položek": one bank connection written into the
// fixed items of a pay-list column for a range of employees. Plain account data, no secret.
struct BankConnectionFill {
    QString employee_from;  // blank: 1
    QString employee_to;    // blank: 999999
    QString column;
    QString account;
    QString bank_code;
    QString variable_symbol;
    QString constant_symbol;
    QString specific_symbol;  // optional; an empty one clears what the item had
    bool only_without_connection = false;  // "Jen těm, kteří dosud žádné nemají"
};

// The first required entry that is blank: its message and which entry (0 column, 1 account, 2
// bank code, 3 variable symbol, 4 constant symbol); an empty message when all are given.
struct BankFillFault {
    QString message;
    int entry = -1;
};
BankFillFault bank_fill_fault(const BankConnectionFill& fill);

// Writes the connection into every fixed item of the column whose employee lies in the range (and,
// with `only_without_connection`, that has no bank data at all), all in one transaction. Gives the
// number of items written.
int fill_bank_connections(store::Database& payroll, const BankConnectionFill& fill);

inline const QString bank_fill_done_text = QStringLiteral("Bankovní spojení dle Vašich instrukcí bylo doplněno.");

} // namespace morvel::service
