#pragma once
#include "payroll/core/payments/payment_gathering.h"
#include "payroll/core/payments/payment_outputs.h"

#include <QDate>
#include <optional>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

// The book page's entries "kniha_cislo" (1-9) and "kniha_splatnost" (DDMMYY): the first one
// missing or wrong, with the book looked for in the invoicing folder.
std::optional<PaymentEntryFault> payment_book_fault(const PaymentEntries& entries, store::Database& invoicing,
                                                    const QString& invoicing_folder);

// "Cfa" of a month's payment: the month × 1 000 000 + the employee (0 for the remittances).
qint64 book_invoice_number(int month, int employee);

// How many rows of the book already carry the run's numbers for its year: a second run of a
// month would enter its payments twice.
int payments_already_in_book(store::Database& invoicing, int book, const QList<GatheredPayment>& payments, int year,
                             int month);

// Appends one row per gathered payment (unmerged: two deductions of one employee to one creditor
// give two rows), numbered on from the book's last row, all in one transaction. An employee's
// row names the employee from the payroll's cards. The count of rows written.
int enter_payments_into_book(store::Database& invoicing, int book, store::Database& payroll,
                             const QList<GatheredPayment>& payments, int year, int month, const QDate& due,
                             const QDate& today);

} // namespace morvel::payroll
