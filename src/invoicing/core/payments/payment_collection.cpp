/*
 * Reads the chosen books row by row and gathers the rows to offer for payment, noting on the way
 * the latest payment date among their slots. collect_unpaid first lets books_to_read settle which
 * books take part, then loads each book whole, goes through the payment slots of every row and
 * turns a row that qualifies into a PaymentItem. Dates are compared as yyyymmdd numbers from
 * slot_date_key, which the write-back code uses too. No state is kept between calls, and a refused
 * book or a stopped run drops what was gathered.
 */
#include "invoicing/core/payments/payment_collection.h"

#include "invoicing/core/received/received_book.h"
#include "ledger/core/tables/invoice_book_table.h"
#include "platform/store/database.h"
#include "shared/core/dates.h"
#include "shared/core/text_format.h"
#include "shared/core/user_dialogs.h"

#include <cmath>

namespace morvel::invoicing {

namespace {

void note_payment(LastPayment& last, const QString& date_text, double amount) {
    // Amounts under 0.001 and texts that give no date do not count as payments. A later date
    // starts the count and sum afresh and an equal one adds to them: 100 on 20260301, 50 on
    // 20260315 and 70 on 20260315 end as count 2, sum 120.
    const int key = slot_date_key(date_text);
    if (std::abs(amount) < 0.001 || key == 0 || key < last.date_key) return;
    if (key > last.date_key) last = {key, date_text.trimmed(), 0, 0};
    ++last.count;
    last.sum += amount;
}

PaymentItem item_of(int book, const store::Record& row, double repeated) {
    PaymentItem item;
    item.book = book;
    item.book_row = row.value(QStringLiteral("Pocitadlo")).toLongLong();
    item.order = row.integer(QStringLiteral("Por_cislo"));
    item.year = row.integer(QStringLiteral("Rok"));
    item.invoice = row.number(QStringLiteral("Cfa"));
    item.delivered = row.date(QStringLiteral("Datum_doruceni"));
    item.due = row.date(QStringLiteral("Datum_splatnosti"));
    item.invoiced = row.number(QStringLiteral("Fakturovano"));
    // Payments of the repeated date count as not made, so a row with 300 left and 200 paid on that
    // date gets remainder 500 and 200 to pay. Without a repeated payment to_pay is 0 and the item
    // starts unselected.
    item.remainder = row.number(QStringLiteral("Zbyva")) + repeated;
    item.to_pay = repeated;
    item.purpose = row.text(QStringLiteral("Za_co"));
    item.supplier = row.integer(QStringLiteral("Dodavatel"));
    for (int i = 0; i < 4; ++i) item.address[size_t(i)] = row.text(QStringLiteral("Adr%1").arg(i + 1));
    item.account = row.text(QStringLiteral("Ucet"));
    item.bank_code = row.integer(QStringLiteral("Kod_banky"));
    item.variable_symbol = row.text(QStringLiteral("Variabilni"));
    item.constant_symbol = row.integer(QStringLiteral("Konstantni"));
    item.specific_symbol = row.text(QStringLiteral("specificky"));
    return item;
}

} // namespace

int slot_date_key(const QString& text) {
    const QString padded = padded_slot_date(text);
    if (padded.size() != 10) return 0;
    // Each part is read only while the ones before it were numbers, since a later toInt would
    // otherwise set `ok` back to true. "01.03.2026" gives 2026 * 10000 + 3 * 100 + 1 = 20260301,
    // so keys sort as dates do.
    bool ok = false;
    const int day = padded.left(2).toInt(&ok);
    const int month = ok ? padded.mid(3, 2).toInt(&ok) : 0;
    const int year = ok ? padded.mid(6, 4).toInt(&ok) : 0;
    return ok ? year * 10000 + month * 100 + day : 0;
}

// Loads the whole table first, so a caller can update the book while walking the copy and knows
// the row total for its progress calls.
QList<store::Record> book_rows(store::Database& db, int book) {
    QList<store::Record> rows;
    store::Query q = db.query(QStringLiteral("SELECT * FROM %1 ORDER BY Pocitadlo").arg(ledger::book_table_name(book)));
    while (q.next()) rows << q.record();
    return rows;
}

QString LastPayment::label() const {
    if (count == 0) return {};
    return QStringLiteral("%1 uhrazeno %2 položek ve výši %3 Kč").arg(date_text).arg(count).arg(format_grouped(sum));
}

// The result is the message to show, so nullopt means that at least one book is chosen.
std::optional<QString> no_book_chosen(const PaymentBooks& books) {
    for (bool chosen : books.books)
        if (chosen) return std::nullopt;
    return QStringLiteral("Nevybrali jste žádnou KNIHU - není co zpracovat.");
}

// Missing books that the user agrees to skip are left out, so the list can be empty. That differs
// from nullopt, which means the run was refused.
std::optional<QList<int>> books_to_read(store::Database& db, const PaymentBooks& books) {
    QList<int> found;
    const QList<int> existing = existing_books(db);
    for (int book = 1; book <= 9; ++book) {
        if (!books.books[size_t(book - 1)]) continue;
        if (existing.contains(book)) {
            found << book;
            continue;
        }
        if (!ask_yes_no(QStringLiteral("Soubor \"KNIHA%1.DB\" nebyl nalezen.\n\nPokračovat?\n").arg(book), {}))
            return std::nullopt;
    }
    return found;
}

std::optional<Collection> collect_unpaid(store::Database& db, const PaymentBooks& books, const BookProgress& progress) {
    const std::optional<QList<int>> chosen = books_to_read(db, books);
    if (!chosen) return std::nullopt;
    Collection collection;
    for (int book : *chosen) {
        const QList<store::Record> rows = book_rows(db, book);
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const store::Record& row = rows[i];
            double repeated = 0;
            for (int slot = 1; slot <= payment_slots; ++slot) {
                const QString date = row.text(slot_date_column(slot));
                const double amount = row.number(slot_amount_column(slot));
                // Comes before the tests below, so paid and blocked rows count towards the last
                // payment as well.
                note_payment(collection.last_payment, date, amount);
                if (books.repeated_date != no_repeated_date && slot_date_key(date) == books.repeated_date)
                    repeated += amount;
            }
            // A row with a negative remainder is left out unless it holds payments of the repeated
            // date.
            const bool unpaid = row.number(QStringLiteral("Zbyva")) > 0.001 || std::abs(repeated) > 0.001;
            const bool offered = books.blocked_too || !row.value(QStringLiteral("blok")).toBool();
            if (unpaid && offered) collection.items << item_of(book, row, repeated);
            if (progress && !progress(book, i + 1, rows.size())) return std::nullopt;
        }
    }
    return collection;
}

} // namespace morvel::invoicing
