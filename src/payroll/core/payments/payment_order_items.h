#pragma once
#include "payroll/core/payments/payment_gathering.h"

#include <QMap>
#include <QString>

#include <vector>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

// One line of the payment window's item list: what may be paid and whether the clerk chose it.
struct PaymentOrderItem {
    enum class Kind { Social, Health, Tax, Union, SecondPillar, Deduction };
    Kind kind;
    int column = 0;  // deductions only
    QString column_name;
    QString label;   // at most 40 characters
    bool chosen = false;

    // The label padded to 40 characters and "ANO" or "ne ".
    QString line() const;
};

// The five remittances, then one line per deduction column of the pay list, none chosen.
std::vector<PaymentOrderItem> payment_order_items(const PayrollSettingsRecord& settings,
                                                  const QMap<int, QString>& column_names);

// The window's status line: the firm, and that the employee range and the breakdown apply only to
// the deduction columns.
QString payment_orders_status(const QString& firm_caption, const std::vector<PaymentOrderItem>& items);

// Gathers the chosen items in the list's order (remittances first, deductions from the top).
PaymentGathering gather_payment_order(store::Database& payroll, const GatheringContext& context,
                                      const std::vector<PaymentOrderItem>& items);

} // namespace morvel::payroll
