#pragma once
#include "payroll/core/control/bank_record.h"
#include "payroll/core/control/payroll_settings_record.h"
#include "payroll/core/control/statutory_parameters.h"
#include "payroll/core/payments/payment_order_list.h"

#include <QDate>
#include <QStringList>

#include <array>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

// What a payroll payment order is gathered for: the month, the rates, the payees of the
// remittances (social insurance, advance tax, withholding tax, union dues) and what the symbols
// may ask for.
struct GatheringContext {
    int year = 2000;
    int month = 1;
    PayrollSettingsRecord settings;
    StatutoryParameters statutory;
    std::array<BankPayee, 4> payees;
    QString firm_ico;
    QDate today = QDate::currentDate();
    int first_employee = 1;  // the window's range limits the deduction columns only
    int last_employee = 999999;
    QString collecting_account;       // the savings bank's salary service
    QString savings_organisation;     // as typed on its page
};

// The payments gathered so far and every problem met on the way: an order is made only when the
// error list stays empty, and one run names all that is missing at once.
struct GatheredPayment {
    int employee = 0;  // the deductions' employee, 0 for the remittances
    bank_files::PaymentOrderLine line;
};
struct PaymentGathering {
    PaymentOrderList payments;
    QList<GatheredPayment> gathered;  // every payment as gathered, before the same creditors merge
    PaymentOrderList collecting;  // what the savings bank spreads from the collecting account
    QStringList errors;
    double social_amount = 0;  // kept signed for the messages after the order
    double advance_tax = 0;
};

// A variable or specific symbol with its placeholders filled in: "IČO" anywhere gives the firm's
// number alone; otherwise the first "DD" is today's day, "mm" the month, "MM" the next month and
// "RRRR" (or else "RR") the year.
QString substitute_symbol(const QString& symbol, const GatheringContext& context);

// Each adds its payments and its problems; a blank payee account is an error, not a payment.
void gather_social_insurance(store::Database& payroll, const GatheringContext& context, PaymentGathering& out);
void gather_health_insurance(store::Database& payroll, const GatheringContext& context, PaymentGathering& out);
void gather_income_tax(store::Database& payroll, const GatheringContext& context, PaymentGathering& out);
void gather_union_contribution(store::Database& payroll, const GatheringContext& context, PaymentGathering& out);
// What one fixed item pays: its own amount, or the rest of the employee's pay-list value in the
// column; a rest below zero is an error and pays nothing.
double fixed_item_amount(store::Database& payroll, const GatheringContext& c, int employee, int column, double own,
                         QStringList& errors);
void gather_second_pillar(store::Database& payroll, const GatheringContext& context, PaymentGathering& out);
// The fixed items of one deduction column: a zero amount takes what the pay list leaves after the
// others; an account beginning "NE" is not paid; a column named "*DIS*" goes through the
// collecting account. The fixed amounts are then held against the pay list employee by employee.
void gather_deduction_column(store::Database& payroll, const GatheringContext& context, int column,
                             const QString& column_name, PaymentGathering& out);

} // namespace morvel::payroll
