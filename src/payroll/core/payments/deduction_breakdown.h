#pragma once
#include "payroll/core/payments/payment_order_items.h"

#include <QList>
#include <QString>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

// One employee's deduction as the breakdown lists it under its recipient.
struct BreakdownRow {
    int employee = 0;
    int column = 0;
    QString column_name;
    QString employee_name;  // "Novák  Jan", or "jméno nenalezeno"
    double amount = 0;
    QString account, bank_code, variable, constant, specific;  // bank code and constant as four digits
    QString key() const;   // the recipient: bank code, account, the three symbols in fixed widths
};

// The chosen deduction columns' fixed items within the context's employee range, grouped by
// recipient (in the order of the key, then as read). "NE" accounts and nothing to pay are left
// out, so is a negative rest. With `through_collecting`, a "*DIS*" column's items show the
// collecting account (0800, the organisation number as symbols, 0138).
QList<BreakdownRow> deduction_breakdown(store::Database& payroll, const GatheringContext& context,
                                        const std::vector<PaymentOrderItem>& items, bool through_collecting);

// "rozpis zahrnuje sloupec VL:  13  14  " and the employee range when it is not the whole.
QString breakdown_restriction(const GatheringContext& context, const std::vector<PaymentOrderItem>& items);

} // namespace morvel::payroll
