#include "payroll/core/firm/payroll_founding.h"
#include "payroll/core/payments/payment_order_items.h"

#include <gtest/gtest.h>

using namespace morvel::payroll;

TEST(PaymentOrderItems, RemittancesThenEveryDeductionColumnWithItsWholeName) {
    PayrollSettingsRecord settings = PayrollSettingsRecord::new_for_year(2026, "/");
    apply_proposed_layout(settings);  // deductions in columns 13 and 14
    const QString long_name = QStringLiteral("Spořitelna stavební – pravidelný vklad pracovníka");
    std::vector<PaymentOrderItem> items = payment_order_items(settings, {{13, QStringLiteral("Exekuce")}, {14, long_name}});
    ASSERT_EQ(items.size(), 7u);
    EXPECT_EQ(items[4].line(), QStringLiteral("2. pilíř penzijní reformy").leftJustified(40) + "ne ");
    EXPECT_EQ(items[5].line(), QStringLiteral("srážky: sl. 13: Exekuce").leftJustified(40) + "ne ");
    // The line is cut to its 40 characters, the gathering still gets the column's whole name.
    EXPECT_EQ(items[6].line(), (QStringLiteral("srážky: sl. 14: ") + long_name).left(40) + "ne ");
    EXPECT_EQ(items[6].column, 14);
    EXPECT_EQ(items[6].column_name, long_name);
    items[6].chosen = true;
    EXPECT_TRUE(items[6].line().endsWith(QStringLiteral("ANO")));

    EXPECT_EQ(payment_orders_status(QStringLiteral("DEMO26"), items),
              QStringLiteral("bankovní příkazy DEMO26 POZOR: filtr pracovníků a rozpis položek platí pouze pro srážky sl. 13 až 14"));
    items.resize(5);  // no deduction columns: nothing to warn of
    EXPECT_EQ(payment_orders_status(QStringLiteral("DEMO26"), items), QStringLiteral("bankovní příkazy DEMO26"));
}
