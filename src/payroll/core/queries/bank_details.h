#pragma once
#include <QString>

namespace morvel::payroll {

// Where a deduction or a premium is sent.
struct BankDetails {
    QString account;
    QString bank_code;
    QString variable_symbol;
    QString constant_symbol;
    QString specific_symbol;
};

// An account starting with "NE" (no account) or a blank one wants everything else blank; any
// other account wants the bank code, variable and constant symbol (the specific one is free).
bool bank_details_complete(const BankDetails& details);

// "Kam odeslat peníze": the account, "/" and the code when it is not 0, the variable symbol, the
// constant symbol (nothing for 0) and the specific symbol.
QString bank_details_line(const QString& account, int bank_code, const QString& variable, int constant,
                          const QString& specific);

} // namespace morvel::payroll
