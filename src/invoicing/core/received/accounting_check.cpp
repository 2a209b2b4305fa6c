/*
 * Compares the received-invoice books with the journal for one month and sorts the invoice keys
 * into three pages of display lines. read_books and read_journal add in turn to the same map of
 * CheckLine, so after both a line holds the two sides of one key, either of which may be missing.
 * verdict_of then judges each line, and the text builders lay it out in fixed columns. Judging has
 * to wait for both readers, because a half-filled line would look unpaired. A stop asked for
 * through progress drops the partial result.
 */
#include "invoicing/core/received/accounting_check.h"

#include "invoicing/core/received/received_book.h"
#include "ledger/core/tables/invoice_book_table.h"
#include "platform/store/database.h"
#include "shared/core/text_format.h"

#include <cmath>

namespace morvel::invoicing {

namespace {

bool over(double x) { return std::fabs(x) > 0.001; }

QString key_text(qint64 key) { return pad_text(QString::number(key), 12, QLatin1Char(' '), true); }
QString amount15(double x) {
    return format_grouped(x).rightJustified(15);
}
QString count5(int n) { return pad_text(QString::number(n), 5, QLatin1Char(' '), true); }

// Paid in the month of the firm year by a slot date.
double paid_in_month(const store::Record& row, int year, int month) {
    // After padding, slot dates are read by position as dd.mm.yyyy: "05.03.2024" counts for year
    // 2024, month 3. A text of another length is skipped together with its amount.
    double paid = 0;
    for (int k = 1; k <= payment_slots; ++k) {
        const QString date = padded_slot_date(row.text(slot_date_column(k)));
        if (date.size() != 10 || date.mid(6, 4).toInt() != year || date.mid(3, 2).toInt() != month) continue;
        paid += row.number(slot_amount_column(k));
    }
    return paid;
}

// Spaces over [from, to] (1-based, inclusive) with "n e n í" from `word_at`.
void blank_side(QString& text, int from, int to, int word_at) {
    // Callers pass fixed columns, so a shorter text is widened first; otherwise the writes below
    // would index past its end. The word takes seven cells from `word_at`.
    if (text.size() < to) text = text.leftJustified(to, QLatin1Char(' '));
    for (int i = from; i <= to; ++i) text[i - 1] = QLatin1Char(' ');
    const QString word = QStringLiteral("n e n í");
    for (int i = 0; i < word.size(); ++i) text[word_at - 1 + i] = word[i];
}

bool book_side_empty(const CheckLine& l) {
    // The row count is tested besides the sums: invoices of +100 and -100 add up to zero although
    // the book side is not missing.
    return l.book_rows == 0 && std::fabs(l.invoiced) < 0.001 && std::fabs(l.paid) < 0.001;
}
bool journal_side_empty(const CheckLine& l) {
    return l.credit_rows == 0 && std::fabs(l.posted_invoice) < 0.001 && std::fabs(l.posted_payments) < 0.001;
}

bool read_books(store::Database& db, const CheckRequest& r, CheckResult& result, const ledger::RunProgress& progress) {
    for (int book : existing_books(db)) {
        const QString table = ledger::book_table_name(book);
        const qint64 total = db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toLongLong();
        store::Query q = db.query(QStringLiteral("SELECT * FROM %1 ORDER BY Pocitadlo").arg(table));
        qint64 done = 0;
        while (q.next()) {
            const store::Record row = q.record();
            // The invoiced amount goes by the row's posting month, payments by their own slot
            // dates. An invoice posted in February and paid in March gives March a payment but no
            // invoiced amount.
            const bool in_month = row.integer("Rok") == r.year && row.integer("Mesic_zuctovani") == r.month;
            const double invoiced = in_month ? row.number("Fakturovano") : 0;
            const double paid = paid_in_month(row, r.year, r.month);
            if (over(invoiced) || over(paid)) {
                // The journal side is keyed by Cfa in both modes, so this choice decides which
                // book value has to equal it. Rows sharing a key, even across books, add up in one
                // line.
                const qint64 key = r.key == CheckKey::InvoiceNumber ? qint64(row.number("Cfa")) : row.integer("Por_cislo");
                CheckLine& line = result.lines[key];
                line.book = book;
                line.invoiced += invoiced;
                line.paid += paid;
                // A row that brings only payments is not counted, which lets verdict_of tell it
                // from an invoice of this month.
                if (std::fabs(invoiced) >= 0.001) ++line.book_rows;
            }
            if (!ledger::go_on(progress, ++done, total)) return false;
        }
    }
    return true;
}

bool read_journal(store::Database& db, const CheckRequest& r, CheckResult& result, const ledger::RunProgress& progress) {
    const QString where = QStringLiteral(" WHERE Rok_zuctovani = ? AND Mesic_zuctovani = ? AND Su = ?");
    const QVariantList params{r.year, r.month, r.suppliers_account};
    const qint64 total = db.scalar(QStringLiteral("SELECT count(*) FROM Uctovano") + where, params).toLongLong();
    store::Query q =
        db.query(QStringLiteral("SELECT Kcs_MD, Kcs_Dal, Cfa, Doklad FROM Uctovano") + where + QStringLiteral(" ORDER BY Pocitadlo"), params);
    qint64 done = 0;
    while (q.next()) {
        // Amounts within 0.001 of zero become exactly zero, so the plain `!= 0` test below is
        // enough to recognise a credit.
        const double debit = over(q.value(0).toDouble()) ? q.value(0).toDouble() : 0;
        const double credit = over(q.value(1).toDouble()) ? q.value(1).toDouble() : 0;
        CheckLine& line = result.lines[qint64(q.value(2).toDouble())];
        line.posted_invoice += credit;
        line.posted_payments += debit;
        if (credit != 0) {
            line.document = q.value(3).toLongLong();
            ++line.credit_rows;
        }
        if (!ledger::go_on(progress, ++done, total)) return false;
    }
    return true;
}

} // namespace

Verdict verdict_of(const CheckLine& l) {
    const auto same = [](double a, double b) { return std::fabs(a - b) < 0.001; };
    // With one invoice on each side both pairs of amounts must agree: 1000 invoiced and posted,
    // but 500 paid against 0 posted, is Unpaired.
    if (l.book_rows == 1 && l.credit_rows == 1)
        return same(l.invoiced, l.posted_invoice) && same(l.paid, l.posted_payments) ? Verdict::Paired : Verdict::Unpaired;
    // Several rows under one key are left unjudged even when the sums agree, since sums cannot
    // show which row belongs to which.
    if (l.book_rows > 1 || l.credit_rows > 1) return Verdict::NotEvaluated;
    if (l.book_rows == 1 || l.credit_rows == 1) return Verdict::Unpaired;
    // Neither side has a counted invoice, so the payments alone decide.
    return same(l.paid, l.posted_payments) ? Verdict::Paired : Verdict::Unpaired;
}

QString paired_line_text(qint64 key, const CheckLine& l, bool blank_missing_side) {
    const QString posted = amount15(l.posted_invoice);
    // With a key of up to 12 digits and a one-digit book, the book side ends in column 47, the bar
    // is column 48 and the journal side runs from 49 to 87. The ranges blanked below rest on these
    // widths, so change them together.
    QString text = key_text(key) + QStringLiteral(" | ") + QString::number(l.book) + amount15(l.invoiced) +
                   amount15(l.paid) + posted.left(1) + QLatin1Char('|') + posted.right(13) +
                   amount15(l.posted_payments) + QStringLiteral("   ") +
                   pad_text(QString::number(l.document), 8, QLatin1Char(' '), true);
    if (blank_missing_side && book_side_empty(l)) blank_side(text, 15, 47, 27);
    if (blank_missing_side && journal_side_empty(l)) blank_side(text, 49, 87, 64);
    return text;
}

QString not_evaluated_line_text(qint64 key, const CheckLine& l) {
    const QString posted = amount15(l.posted_invoice);
    // The bar falls after the first character of the posted amount: that character is column 49,
    // the bar 50, and the rest starts at 51.
    QString text = key_text(key) + QStringLiteral(" |") + amount15(l.invoiced).right(14) + amount15(l.paid) +
                   count5(l.book_rows) + posted.left(1) + QLatin1Char('|') + posted.right(14) +
                   amount15(l.posted_payments) + count5(l.credit_rows);
    if (book_side_empty(l)) blank_side(text, 15, 49, 28);
    if (journal_side_empty(l)) blank_side(text, 51, text.size(), 64);
    return text;
}

std::optional<CheckResult> check_books_against_ledger(store::Database& invoicing, store::Database& ledger,
                                                      const CheckRequest& request,
                                                      const ledger::RunProgress& progress) {
    CheckResult result;
    if (!read_books(invoicing, request, result, progress)) return std::nullopt;
    if (!read_journal(ledger, request, result, progress)) return std::nullopt;
    // The map iterates in key order, so each page comes out sorted by key without a separate sort.
    for (const auto& [key, line] : result.lines) {
        switch (verdict_of(line)) {
        case Verdict::Paired: result.paired << paired_line_text(key, line, false); break;
        case Verdict::Unpaired: result.unpaired << paired_line_text(key, line, true); break;
        case Verdict::NotEvaluated: result.not_evaluated << not_evaluated_line_text(key, line); break;
        }
    }
    return result;
}

} // namespace morvel::invoicing
