/*
 * Writes payments into the slots of book rows, cancels them by date and sums them by day. Both
 * writing paths work alike: slots_of reads a row into PaymentSlots, record or cancel changes a
 * copy, and values_of compares the two and gives the columns to update with a fresh remainder.
 * write_payments touches the rows of the selected items, while cancel_payments walks whole books
 * through change_slots. payment_days only reads.
 */
#include "invoicing/core/payments/payment_write_back.h"

#include "invoicing/core/received/received_book.h"
#include "ledger/core/tables/invoice_book_table.h"
#include "platform/store/database.h"
#include "shared/core/action_error.h"
#include "shared/core/text_format.h"

#include <cmath>
#include <map>

namespace morvel::invoicing {

namespace {

// A slot with a date but no amount, or an amount but no date, counts as taken, so a new payment
// does not overwrite it.
bool slot_free(const QString& date, double amount) { return date.trimmed().isEmpty() && std::abs(amount) < 0.001; }

PaymentSlots slots_of(const store::Record& row) {
    PaymentSlots s;
    // The arrays of PaymentSlots hold five places, so payment_slots must not exceed 5.
    for (int i = 0; i < payment_slots; ++i) {
        s.dates[size_t(i)] = row.text(slot_date_column(i + 1));
        s.amounts[size_t(i)] = row.number(slot_amount_column(i + 1));
    }
    s.purpose = row.text(QStringLiteral("Za_co"));
    return s;
}

// What changed in the row, and its remainder recomputed. An emptied slot is blank, as the record
// window leaves one; slots not touched are not written, so a row paid and cancelled is as it was.
QVariantHash values_of(const PaymentSlots& before, const PaymentSlots& after, double invoiced) {
    // The remainder is in the result even when no slot changed, so each row passed through here
    // has it recomputed from its invoiced sum and slots.
    QVariantHash values{{QStringLiteral("Zbyva"), book_remainder(invoiced, after.amounts)}};
    if (after.purpose != before.purpose) values.insert(QStringLiteral("Za_co"), after.purpose);
    for (size_t i = 0; i < 5; ++i) {
        if (after.dates[i] == before.dates[i] && after.amounts[i] == before.amounts[i]) continue;
        // Comparing with exactly 0 is enough, since record and cancel empty a slot by assigning 0.
        // The amount is then written as a null Double, not as 0.
        const bool blank = after.dates[i].isEmpty() && after.amounts[i] == 0;
        values.insert(slot_date_column(int(i) + 1), after.dates[i]);
        values.insert(slot_amount_column(int(i) + 1), blank ? QVariant(QMetaType(QMetaType::Double)) : after.amounts[i]);
    }
    return values;
}

QStringList book_tables(const PaymentBooks& books) {
    QStringList tables;
    for (int book = 1; book <= 9; ++book)
        if (books.books[size_t(book - 1)]) tables << ledger::book_table_name(book);
    return tables;
}

// Up to 15 significant digits without trailing zeros, with a decimal comma: 1234.5 gives "1234,5"
// and 250 gives "250".
QString shortest_decimal(double x) { return QString::number(x, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(',')); }

// Walks every row of the chosen books inside one transaction; `change` may alter the row's slots.
std::optional<bool> change_slots(store::Database& db, const PaymentBooks& books, const BookProgress& progress,
                                 const std::function<void(PaymentSlots&)>& change) {
    // Any question about a missing book is asked before the transaction starts, so none stays open
    // while the user decides.
    const std::optional<QList<int>> chosen = books_to_read(db, books);
    if (!chosen) return std::nullopt;
    bool stopped = false;
    try {
    db.transaction(
        [&] {
            for (int book : *chosen) {
                const QList<store::Record> rows = book_rows(db, book);
                for (qsizetype i = 0; i < rows.size(); ++i) {
                    const PaymentSlots before = slots_of(rows[i]);
                    PaymentSlots after = before;
                    change(after);
                    update_book_row(db, book, rows[i].value(QStringLiteral("Pocitadlo")).toLongLong(),
                                    values_of(before, after, rows[i].number(QStringLiteral("Fakturovano"))));
                    if (progress && !progress(book, i + 1, rows.size())) {
                        // The exception is what leaves the transaction without finishing it; the
                        // flag lets the handler below tell this stop from an ActionError raised by
                        // a real failure, which is passed on.
                        stopped = true;
                        throw ActionError(QStringLiteral("Chod byl přerušen, knihy zůstaly beze změny."));
                    }
                }
            }
        },
        book_tables(books));
    } catch (const ActionError&) {
        if (stopped) return std::nullopt;
        throw;
    }
    return true;
}

} // namespace

void PaymentSlots::record(const QString& date_text, double amount, int repeated_date) {
    // Runs before the search for a free slot, so the place emptied here can take the new payment.
    // If slot 2 held the payment being repeated and slot 1 is taken, the new date and amount go
    // into slot 2.
    if (repeated_date != no_repeated_date) {
        for (size_t i = 0; i < 5; ++i)
            if (!dates[i].trimmed().isEmpty() && slot_date_key(dates[i]) == repeated_date &&
                std::abs(amounts[i] - amount) < 0.001) {
                dates[i].clear();
                amounts[i] = 0;
            }
    }
    for (size_t i = 0; i < 4; ++i)
        if (slot_free(dates[i], amounts[i])) {
            dates[i] = date_text;
            amounts[i] = amount;
            return;
        }
    // With all five slots taken, the two oldest places are joined and the rest move down, which
    // keeps the total paid. Amounts 100, 200, 300, 400, 500 and a new 600 become 300, 300, 400,
    // 500, 600. Slot 1 takes over the date of slot 2, so its own earlier date is gone. If slot 5
    // is still free, nothing is joined.
    if (!slot_free(dates[4], amounts[4])) {
        amounts[0] += amounts[1];
        dates[0] = dates[1];
        // Padding or cutting to 30 and keeping 27 puts the marks at characters 28 to 30 whatever
        // the length, and a second joining replaces them instead of adding more.
        purpose = purpose.leftJustified(30, QLatin1Char(' '), true).left(27) + QStringLiteral("***");
        for (size_t i = 1; i < 4; ++i) {
            dates[i] = dates[i + 1];
            amounts[i] = amounts[i + 1];
        }
    }
    dates[4] = date_text;
    amounts[4] = amount;
}

// Adds to `sum` without resetting it, so a caller can total many rows in one variable; the count
// is for this row alone.
int PaymentSlots::cancel(int date_key, double& sum) {
    int count = 0;
    // The blank test keeps empty slots out even for a `date_key` of 0, which is the key
    // slot_date_key gives them.
    for (size_t i = 0; i < 5; ++i)
        if (!dates[i].trimmed().isEmpty() && slot_date_key(dates[i]) == date_key) {
            ++count;
            sum += amounts[i];
            dates[i].clear();
            amounts[i] = 0;
        }
    return count;
}

QStringList write_payments(store::Database& db, const QList<PaymentItem>& items, const QString& date_text,
                           int repeated_date) {
    QStringList missing;
    QStringList tables;
    // Lists each book's table once, including those of items that are not selected.
    for (const PaymentItem& item : items)
        if (!tables.contains(ledger::book_table_name(item.book))) tables << ledger::book_table_name(item.book);
    db.transaction(
        [&] {
            // The list lives outside the transaction body, so it is emptied at the start of each
            // run of it.
            missing.clear();
            for (const PaymentItem& item : items) {
                if (!item.selected()) continue;
                // The row is read again here because the item was collected earlier; slots and
                // remainder are worked out from what the book holds now.
                const store::Record row = read_book_row(db, item.book, item.book_row);
                if (row.isEmpty()) {
                    missing << QStringLiteral("CHYBA: nelze zapsat platbu v KNIZE č. %1, FA č. %2, %3 Kč.")
                                   .arg(item.book)
                                   .arg(shortest_decimal(item.invoice), shortest_decimal(item.to_pay));
                    continue;
                }
                const PaymentSlots before = slots_of(row);
                PaymentSlots after = before;
                // Records the amount chosen for this order, which may be less than the remainder.
                after.record(date_text, item.to_pay, repeated_date);
                update_book_row(db, item.book, item.book_row,
                                values_of(before, after, row.number(QStringLiteral("Fakturovano"))));
            }
        },
        tables);
    return missing;
}

QString Cancellation::message() const {
    return QStringLiteral("Platby dle Vašeho zadání byly zrušeny:\n\nPočet zrušených plateb:      %1\n"
                          "Hodnota zrušených plateb: %2 Kč")
        .arg(count)
        .arg(format_grouped(sum));
}

std::optional<Cancellation> cancel_payments(store::Database& db, const PaymentBooks& books, int date_key,
                                            const BookProgress& progress) {
    Cancellation result;
    // The lambda adds each row's figures to `result`, which is returned only when the walk went
    // through to the end.
    const auto done =
        change_slots(db, books, progress, [&](PaymentSlots& s) { result.count += s.cancel(date_key, result.sum); });
    if (!done) return std::nullopt;
    return result;
}

QString PaymentDay::line() const {
    // Takes the key apart again: 20260301 % 100 is day 1, / 100 % 100 is month 3 and / 10000 is
    // year 2026, giving "01.03.2026".
    const QString date = QStringLiteral("%1.%2.%3")
                             .arg(date_key % 100, 2, 10, QLatin1Char('0'))
                             .arg(date_key / 100 % 100, 2, 10, QLatin1Char('0'))
                             .arg(date_key / 10000);
    // The widths are 3 + 10 + 5 + 15 + 10 + 8 = 51. Justifying does not cut, so a count over 5
    // characters or a sum over 15 makes the line longer.
    return QStringLiteral("   ") + date + QString::number(count).rightJustified(5) +
           format_grouped(sum).rightJustified(15) +
           QString(10, QLatin1Char(' ')) + QString::number(date_key);
}

std::optional<QList<PaymentDay>> payment_days(store::Database& db, const PaymentBooks& books, int firm_year,
                                              const BookProgress& progress) {
    const std::optional<QList<int>> chosen = books_to_read(db, books);
    if (!chosen) return std::nullopt;
    // The map is ordered by its yyyymmdd key, so the list built from it runs from the earliest day
    // to the latest.
    std::map<int, PaymentDay> days;
    for (int book : *chosen) {
        const QList<store::Record> rows = book_rows(db, book);
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const PaymentSlots s = slots_of(rows[i]);
            for (size_t k = 0; k < 5; ++k) {
                const int key = slot_date_key(s.dates[k]);
                // Dividing the key by 10000 leaves the year: 20260301 belongs to firm year 2026.
                if (std::abs(s.amounts[k]) < 0.001 || key == 0 || key / 10000 != firm_year) continue;
                // Creates the day with zero count and sum at its first payment. Two slots of one
                // row with the same date count as two payments.
                PaymentDay& day = days[key];
                day.date_key = key;
                ++day.count;
                day.sum += s.amounts[k];
            }
            if (progress && !progress(book, i + 1, rows.size())) return std::nullopt;
        }
    }
    QList<PaymentDay> list;
    for (const auto& [key, day] : days) list << day;
    return list;
}

} // namespace morvel::invoicing
