#pragma once
#include "invoicing/core/payments/payment_collection.h"

#include <QStringList>

namespace morvel::invoicing {

// The five payment slots of a book row and what it is for (its end marks compacted slots).
struct PaymentSlots {
    std::array<QString, 5> dates;
    std::array<double, 5> amounts{};
    QString purpose;

    // Records a payment: a slot of the repeated date holding the same amount is emptied first,
    // so a payment made again is not counted twice; then the first free slot of 1-4 takes it, or
    // slot 5 once slots 1 and 2 are added into slot 1 and "***" ends the purpose.
    void record(const QString& date_text, double amount, int repeated_date);
    // Empties every slot of `date_key` (yyyymmdd); the number of slots emptied and their sum.
    int cancel(int date_key, double& sum);
};

// Writes the payment of every selected item into its book row, dated `date_text` (dd.mm.yyyy),
// and recomputes the remainder, all in one transaction. A row another program deleted meanwhile
// is skipped; the messages name those.
QStringList write_payments(store::Database& db, const QList<PaymentItem>& items, const QString& date_text,
                           int repeated_date);

struct Cancellation {
    int count = 0;
    double sum = 0;
    // "Platby dle Vašeho zadání byly zrušeny: ..."
    QString message() const;
};

// Empties the payments of `date_key` (yyyymmdd) in the chosen books and recomputes every row's
// remainder, all in one transaction: a failure or a stop leaves the books as they were. Nothing
// when a missing book or `progress` stopped it.
std::optional<Cancellation> cancel_payments(store::Database& db, const PaymentBooks& books, int date_key,
                                            const BookProgress& progress = {});

// One line of the recapitulation of payments: a date of the firm year and its payments.
struct PaymentDay {
    int date_key = 0;
    int count = 0;
    double sum = 0;
    // The 51-character line of the list: the date, count, sum and the sort key.
    QString line() const;
};
// The payments of the firm year in the chosen books, by date. Nothing after a stop.
std::optional<QList<PaymentDay>> payment_days(store::Database& db, const PaymentBooks& books, int firm_year,
                                              const BookProgress& progress = {});

} // namespace morvel::invoicing
