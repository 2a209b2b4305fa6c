/*
 * Works out which invoices were unsettled at a month end, how late they are and in which due-date
 * band they fall. ageing_items nets the rows per partner and invoice number, write_ageing_table
 * stores the result in a work table, and ageing_totals and marked_ageing_items read it back, one
 * as counts and sums, the other as the invoices of the bands picked for print. In the table PV is
 * 1 for issued and 2 for received and radek is the band from 1, while the arrays are indexed from
 * 0. The last functions build, test and toggle the list lines that carry the marks.
 */
#include "ledger/core/saldo/ageing.h"

#include "ledger/core/books/book_texts.h"
#include "ledger/core/saldo/days_overdue.h"
#include "platform/store/database.h"
#include "shared/core/amounts.h"
#include "shared/core/decimal_rounding.h"
#include "shared/core/text_format.h"

#include <QDate>
#include <cmath>

namespace morvel::ledger {

namespace {

constexpr double kAgeingTolerance = 0.001;
// ageing_list_line puts the word here only if the caption is 29 characters long: 29 + 5 for the
// count + 15 for the sum + 1 space = 50.
constexpr int kMarkAt = 50;  // the mark's word starts after the caption, count and sum
const QString kMarked = QStringLiteral("ANO");

// The invoice being summed: the rows of one partner and invoice number in the journal order.
struct Group {
    AmountSum invoiced, paid;
    DateValue due;
    const SaldoRow* last = nullptr;
};

QVariant date_or_null(DateValue d) {
    return d.isNull() ? QVariant() : QVariant(d.date());
}

} // namespace

std::optional<QList<AgeingItem>> ageing_items(store::Database& db, const LedgerControlRecord& control, int month,
                                              int year, const QList<int>& excluded, const RunProgress& progress) {
    const auto rows = load_saldo_rows(db, control, progress);
    if (!rows) return std::nullopt;
    const DateValue end = DateValue::fromYmd(year, month, QDate(year, month, 1).daysInMonth());
    QList<AgeingItem> items;
    Group group;
    // Closes the invoice in hand. Nothing is written before the first row, or when less than 0.001
    // remains: 1000 invoiced and 1000 paid drop out, 1000 and 400 leave 600, and an overpayment
    // stays as a negative amount.
    const auto write = [&] {
        if (!group.last) return;
        const double remaining = sum_amounts({group.invoiced.value(), -group.paid.value()});
        if (std::fabs(remaining) >= kAgeingTolerance) {
            AgeingItem item;
            item.received = group.last->received;
            item.band = due_band(group.due, month, year);
            item.cfa = double(std::llround(group.last->cfa));
            item.due = group.due;
            item.remaining = remaining;
            item.days = days_overdue(group.due, end).value_or(0);
            item.partner = group.last->partner;
            item.address = group.last->address;
            items << item;
        }
        group = Group();
    };
    for (const SaldoRow& r : *rows) {
        if (excluded.contains(r.su)) continue;
        // Later postings must not count: for March 2026 a payment from April is left out, one from
        // December 2025 is kept.
        if (r.year > year || (r.year == year && r.month > month)) continue;
        // The account is not part of the key: an invoice that ends one account and starts the next
        // in the journal order is one invoice.
        if (group.last && (group.last->partner != r.partner || std::llround(group.last->cfa) != std::llround(r.cfa)))
            write();
        // Received invoices stand on the credit side and their payments on the debit side; issued
        // ones are the other way round.
        const double invoice_side = r.received ? r.dal : r.md;
        group.invoiced.add(invoice_side);
        group.paid.add(r.received ? r.md : r.dal);
        // Only a row with an invoiced amount sets the due date, and the last such row wins, so a
        // later payment cannot overwrite it.
        if (invoice_side != 0) group.due = r.due;
        group.last = &r;
    }
    // The loop writes an invoice when the next one begins; the last one has to be written here.
    write();
    return items;
}

store::TableDef ageing_table_def() {
    // Days overdue in 32 bits: an invoice due decades ago still counts its days.
    return store::TableBuilder(QStringLiteral("SS"))
        .autoInc("Pocitadlo")
        .smallInt("PV")
        .smallInt("radek")
        .number("Cfa")
        .date("Datum_splatnosti")
        .number("Zbyva_uhradit")
        .integer("dny_prodleni")
        .integer("Dod_odb")
        .text("A1", 30)
        .text("A2", 30)
        .text("A3", 30)
        .text("A4", 30)
        .primaryIndex("Index1", {"Pocitadlo"});
}

std::unique_ptr<WorkTable> write_ageing_table(store::Database& db, const QList<AgeingItem>& items) {
    auto table = std::make_unique<WorkTable>(db, ageing_table_def(), QStringLiteral("SS"));
    const QString sql = QStringLiteral("INSERT INTO %1 (PV, radek, Cfa, Datum_splatnosti, Zbyva_uhradit, dny_prodleni, "
                                       "Dod_odb, A1, A2, A3, A4) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                            .arg(table->name());
    db.transaction(
        [&] {
            for (const AgeingItem& i : items)
                db.exec(sql, {i.received ? 2 : 1, i.band, i.cfa, date_or_null(i.due), i.remaining, i.days, i.partner,
                              i.address[0], i.address[1], i.address[2], i.address[3]});
        },
        {table->name()});
    return table;
}

std::optional<AgeingTotals> ageing_totals(store::Database& db, const QString& table, const RunProgress& progress) {
    const qint64 total = db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toLongLong();
    store::Query q = db.query(QStringLiteral("SELECT PV, radek, Zbyva_uhradit FROM %1 ORDER BY Pocitadlo").arg(table));
    std::array<std::array<AmountSum, due_bands>, 2> sums;
    AgeingTotals t;
    qint64 done = 0;
    while (q.next()) {
        if (!go_on(progress, ++done, total)) return std::nullopt;
        const int pv = int(q.int64(0)) == 2 ? 1 : 0;
        const int band = int(q.int64(1));
        // A band outside 1 to due_bands would index past the arrays.
        if (band < 1 || band > due_bands) continue;
        ++t.count[pv][band - 1];
        sums[pv][band - 1].add(q.value(2).toDouble());
    }
    for (int pv = 0; pv < 2; ++pv)
        for (int b = 0; b < due_bands; ++b) t.sum[pv][b] = sums[pv][b].value();
    return t;
}

QList<AgeingItem> marked_ageing_items(store::Database& db, const QString& table, const AgeingMarks& marked) {
    QStringList conditions;
    QVariantList params;
    for (int pv = 0; pv < 2; ++pv)
        for (int b = 0; b < due_bands; ++b)
            if (marked[pv][b]) {
                conditions << QStringLiteral("(PV = ? AND radek = ?)");
                // The parameters follow the placeholders of their condition: marked[1][2] asks for
                // PV 2 and radek 3.
                params << pv + 1 << b + 1;
            }
    QList<AgeingItem> items;
    // With nothing marked the WHERE clause would be empty and the SQL invalid.
    if (conditions.isEmpty()) return items;
    // ageing_print_lines relies on the order by PV and radek to form its groups; Pocitadlo settles
    // equal invoice numbers.
    store::Query q = db.query(QStringLiteral("SELECT PV, radek, Cfa, Datum_splatnosti, Zbyva_uhradit, dny_prodleni, "
                                             "Dod_odb, A1, A2, A3, A4 FROM %1 WHERE %2 ORDER BY PV, radek, Cfa, Pocitadlo")
                                  .arg(table, conditions.join(QStringLiteral(" OR "))),
                              params);
    while (q.next()) {
        AgeingItem i;
        i.received = q.int64(0) == 2;
        i.band = int(q.int64(1));
        i.cfa = q.value(2).toDouble();
        const QVariant due = q.value(3);
        i.due = due.isNull() ? DateValue() : DateValue::fromDate(due.toDate());
        i.remaining = q.value(4).toDouble();
        i.days = int(q.int64(5));
        i.partner = int(q.int64(6));
        for (int k = 0; k < 4; ++k) i.address[k] = q.value(7 + k).toString();
        items << i;
    }
    return items;
}

// The mark follows the sum, not the count: invoices of 100 and -100 give a count of 2, a zero sum
// and NE.
QString ageing_list_line(int band, int count, double sum) {
    return band_list_caption(band) + pad_text(QString::number(count), 5, QLatin1Char(' '), true) +
           pad_text(amount_text(sum), 15, QLatin1Char(' '), true) +
           (std::fabs(sum) > kAgeingTolerance ? QStringLiteral(" ANO") : QStringLiteral("  NE"));
}

bool ageing_line_marked(const QString& line) {
    return line.mid(kMarkAt, 3) == kMarked;
}

QString toggle_ageing_mark(const QString& line) {
    // Both words are three characters long, the space before NE included, so toggling twice
    // restores the line.
    return line.left(kMarkAt) + (ageing_line_marked(line) ? QStringLiteral(" NE") : kMarked);
}

} // namespace morvel::ledger
