/*
 * Builds the book of receivables or payables, from the typed limits to the lines and the printed
 * report. read_book_limits parses the texts, book_account_error and book_month_warning judge the
 * limits, and book_lines reads the journal and folds each run of rows of one partner and invoice
 * into at most one line. book_report and book_print_lines share their column keys through
 * book_columns. The side decides which accounts are read, which amount column makes an invoice and
 * how the lines are sorted. book_lines does not repeat the checks, so they belong before it.
 */
#include "ledger/core/saldo/receivables_book.h"

#include "ledger/core/books/book_texts.h"
#include "ledger/core/saldo/days_overdue.h"
#include "ledger/core/saldo/saldo_row.h"
#include "ledger/core/tables/journal_table.h"
#include "platform/store/database.h"
#include "shared/core/action_error.h"
#include "shared/core/amounts.h"
#include "shared/core/decimal_rounding.h"
#include "shared/core/text_format.h"

#include <QDate>
#include <algorithm>
#include <cmath>

namespace morvel::ledger {

namespace {

// Serves two tests in book_lines: whether a row is an invoice and whether an invoice total is
// zero.
constexpr double kBookTolerance = 0.001;

// Blank text gives the fallback; anything else must parse whole, so "12a" and a decimal comma as
// in "1,5" raise the error.
double number_or(const QString& text, double fallback) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return fallback;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok) throw ActionError(QStringLiteral("\"%1\" není číslo.").arg(t));
    return v;
}

QList<int> side_accounts(const LedgerControlRecord& c, BookSide side) {
    QList<int> accounts;
    const auto& first = side == BookSide::Receivables ? c.customer_vat_accounts : c.supplier_vat_accounts;
    const auto& second = side == BookSide::Receivables ? c.customer_other_accounts : c.supplier_other_accounts;
    for (const auto* list : {&first, &second})
        for (const std::int16_t a : *list)
            if (a != 0) accounts << a;
    return accounts;
}

DateValue book_date_at(const store::Query& q, int column) {
    const QVariant v = q.value(column);
    return v.isNull() ? DateValue() : DateValue::fromDate(v.toDate());
}

struct Running {
    BookLine line;
    bool has_invoice_row = false;
    AmountSum invoiced, paid;
};

} // namespace

// A blank field keeps the default of BookLimits. Partner, month and account are cut to whole
// numbers, so "3.7" is month 3.
BookLimits read_book_limits(const BookLimitTexts& t) {
    BookLimits l;
    l.cfa_from = number_or(t.cfa_from, l.cfa_from);
    l.cfa_to = number_or(t.cfa_to, l.cfa_to);
    l.partner_from = int(number_or(t.partner_from, l.partner_from));
    l.partner_to = int(number_or(t.partner_to, l.partner_to));
    l.month_from = int(number_or(t.month_from, l.month_from));
    l.month_to = int(number_or(t.month_to, l.month_to));
    // -1 stands for no single account; book_lines then takes the accounts of the side.
    l.su = int(number_or(t.su, -1));
    return l;
}

QString book_account_error(BookSide side, const LedgerControlRecord& control, int su) {
    if (su < 0) return {};
    const bool fits = side == BookSide::Receivables ? control.is_customer_account(su) : control.is_supplier_account(su);
    if (fits) return {};
    return QStringLiteral("Účet %1 není uveden v parametrech pro saldokonto %2.\n\nNelze pokračovat.")
        .arg(su)
        .arg(side == BookSide::Receivables ? QStringLiteral("odběratelů") : QStringLiteral("dodavatelů"));
}

QString book_month_warning(const BookLimits& l) {
    const auto valid = [](int m) { return m >= 1 && m <= 12; };
    if (!valid(l.month_from) || !valid(l.month_to))
        return QStringLiteral("Měsíc musí být v intervalu \"1 až 12\".");
    if (l.month_to < l.month_from) return QStringLiteral("Chybně zadaný interval měsíců.");
    return {};
}

QString book_restriction(BookSide side, const BookLimits& l) {
    // A limit counts as a restriction when it differs from a fresh BookLimits, so typing the
    // default value leaves it unmentioned.
    const BookLimits none;
    const QString gap = QStringLiteral("   ");
    QString text;
    if (l.cfa_from != none.cfa_from || l.cfa_to != none.cfa_to)
        text += QStringLiteral("faktury: ") + shortest_decimal_text(l.cfa_from) + QLatin1Char('-') +
                shortest_decimal_text(l.cfa_to) + gap;
    if (l.partner_from != none.partner_from || l.partner_to != none.partner_to)
        text += (side == BookSide::Receivables ? QStringLiteral("Odběratel: ") : QStringLiteral("Dodavatel: ")) +
                QStringLiteral("%1-%2").arg(l.partner_from).arg(l.partner_to) + gap;
    if (l.month_from != none.month_from || l.month_to != none.month_to)
        text += QStringLiteral("měsíc zúčtování: %1-%2").arg(l.month_from).arg(l.month_to) + gap;
    if (l.su >= 0) text += QStringLiteral("jen účet %1").arg(l.su) + gap;
    return text.isEmpty() ? QStringLiteral("BEZ  OMEZENÍ") : QStringLiteral("OMEZENÍ:  ") + text;
}

QString book_title(BookSide side) {
    return side == BookSide::Receivables ? QStringLiteral("KNIHA  POHLEDÁVEK") : QStringLiteral("KNIHA  ZÁVAZKŮ");
}

QList<BookLine> book_lines(store::Database& db, const LedgerControlRecord& control, int year, BookSide side,
                           const BookLimits& l) {
    QList<BookLine> lines;
    const QList<int> accounts = l.su >= 0 ? QList<int>{l.su} : side_accounts(control, side);
    // An empty account list would leave the IN clause of the query without a value.
    if (accounts.isEmpty() || !db.tableExists(journal_table_name)) return lines;
    // The order follows the question marks in the statement: year, invoice range, partner range,
    // then one per account. The month range is left out, since a payment booked in another month
    // must still lower what remains; it is applied in `write`.
    QVariantList params{year, l.cfa_from, l.cfa_to, l.partner_from, l.partner_to};
    QStringList marks;
    for (const int a : accounts) {
        params << a;
        marks << QStringLiteral("?");
    }
    store::Query q = db.query(
        QStringLiteral("SELECT Kcs_MD, Kcs_Dal, Mesic_zuctovani, Su, Au, Dod_odb, Doklad, Cfa, Datum_vystaveni, "
                       "Datum_splatnosti, A1, A4 FROM %1 WHERE Su <> 0 AND Rok_zuctovani = ? AND Cfa BETWEEN ? AND ? "
                       "AND Dod_odb BETWEEN ? AND ? AND Su IN (%2) ORDER BY Su, Au, St, Dod_odb, Cfa, Pocitadlo")
            .arg(journal_table_name, marks.join(QLatin1Char(','))),
        params);
    Running current;
    QString current_key;
    bool any = false;
    // Closes the current run. The month tested is that of the invoice: an invoice of month 3 paid
    // in month 5 passes the limit 3 to 3 with the payment deducted. A run of payments alone has an
    // invoiced total of 0 and gives no line.
    const auto write = [&] {
        const double invoiced = current.invoiced.value();
        const int month = current.has_invoice_row ? current.line.month : 0;
        if (month < l.month_from || month > l.month_to || std::fabs(invoiced) < kBookTolerance) return;
        BookLine line = current.line;
        line.invoiced = invoiced;
        line.remaining = sum_amounts({invoiced, -current.paid.value()});
        lines << line;
    };
    while (q.next()) {
        const int partner = int(q.int64(5));
        const double cfa = q.value(7).toDouble();
        // Partner and invoice number form the key; decimals of the invoice number do not count. It
        // is compared between neighbours, so it relies on the ordering of the query.
        const QString key = zero_pad(partner, 5) + format_fixed_comma(12, 0, cfa);
        if (any && key != current_key) {
            write();
            current = Running();
        }
        any = true;
        current_key = key;
        const double md = q.value(0).toDouble(), dal = q.value(1).toDouble();
        const double kcs = md != 0 ? md : dal;
        // For receivables a debit of 1000 is the invoice and a credit of 400 a payment, leaving
        // 600; for payables the sides swap. The absolute value lets a negative posting on the
        // invoice side count as an invoice row too.
        const bool invoice_row = std::fabs(side == BookSide::Receivables ? md : dal) > kBookTolerance;
        if (!invoice_row) {
            current.paid.add(kcs);
            continue;
        }
        current.has_invoice_row = true;
        // With several invoice rows in a run the amounts add up, while month, account, document,
        // dates and address are those of the last one.
        BookLine& b = current.line;
        b.month = int(q.int64(2));
        b.su = int(q.int64(3));
        b.au = int(q.int64(4));
        b.partner = partner;
        b.doklad = q.int64(6);
        b.cfa = cfa;
        b.issued = book_date_at(q, 8);
        b.due = book_date_at(q, 9);
        b.address = q.value(10).toString() + QLatin1Char(' ') + q.value(11).toString();
        current.invoiced.add(kcs);
    }
    // The last run has no following key to close it.
    if (any) write();
    // Receivables go by invoice number and payables by issue date; equal ones keep the order of
    // the query.
    std::stable_sort(lines.begin(), lines.end(), [side](const BookLine& a, const BookLine& b) {
        return side == BookSide::Receivables ? a.cfa < b.cfa : a.issued < b.issued;
    });
    return lines;
}

namespace {

// The heading in book_report runs from 98 over a width of 29 to 127, where the document column
// ends (111 + 16); moving the month or document column means adjusting it.
QList<SaldoColumn> book_columns(BookSide side) {
    return {{QStringLiteral("cfa"), QStringLiteral("číslo"), QStringLiteral("faktury"), 0, 24, true},
            {QStringLiteral("partner"),
             side == BookSide::Receivables ? QStringLiteral("odběratel") : QStringLiteral("dodavatel"), QString(), 26,
             18, true},
            {QStringLiteral("fakturovano"), QStringLiteral("fakturováno"), QStringLiteral("Kč"), 46, 28, true},
            {QStringLiteral("vystaveno"), QStringLiteral("datum"), QStringLiteral("vystavení"), 77, 20},
            {QStringLiteral("mesic"), QString(), QStringLiteral("měsíc"), 98, 12, true},
            {QStringLiteral("doklad"), QString(), QStringLiteral("doklad"), 111, 16, true},
            {QStringLiteral("splatnost"), QStringLiteral("datum"), QStringLiteral("splatnosti"), 130, 20},
            {QStringLiteral("zbyva"), QStringLiteral("zbývá"), QStringLiteral("uhradit"), 151, 28, true},
            {QStringLiteral("ucet"), QStringLiteral("faktura účtovaná"), QStringLiteral("SU / AU"), 182, 26},
            {QStringLiteral("adresa"), QStringLiteral("a d r e s a"), QString(), 210, 67}};
}

// 311 and 2 give "311 / 002"; a zero Au leaves just "311".
QString account_text(const BookLine& b) {
    return zero_pad(b.su, 3) + (b.au != 0 ? QStringLiteral(" / ") + zero_pad(b.au, 3) : QString());
}

} // namespace

report::Report book_report(BookSide side) {
    const QString title = side == BookSide::Receivables ? QStringLiteral("kniha pohledávek") : QStringLiteral("kniha závazků");
    SaldoReportLayout layout;
    layout.page.orientation = report::Orientation::Landscape;
    // The heading stands over both columns of the posting, the month and the document.
    layout.spans << SaldoSpan{QStringLiteral("z ú č t o v á n o"), 98, 29};
    return saldo_lines_report(title, title, book_columns(side), layout);
}

SaldoPrintLines book_print_lines(const QList<BookLine>& lines) {
    // Either side would do here: the columns differ in the partner heading alone, not in keys or
    // positions.
    SaldoPrintLines print(book_columns(BookSide::Receivables));
    for (const BookLine& b : lines)
        print.add({{QStringLiteral("cfa"), shortest_decimal_text(b.cfa)},
                   {QStringLiteral("partner"), QString::number(b.partner)},
                   {QStringLiteral("fakturovano"), amount_text(b.invoiced)},
                   {QStringLiteral("vystaveno"), date_or_dots(b.issued)},
                   {QStringLiteral("mesic"), QString::number(b.month)},
                   {QStringLiteral("doklad"), QString::number(b.doklad)},
                   {QStringLiteral("splatnost"), date_or_dots(b.due)},
                   {QStringLiteral("zbyva"), amount_or(b.remaining, QStringLiteral("...") + spaces(10))},
                   {QStringLiteral("ucet"), account_text(b)},
                   {QStringLiteral("adresa"), b.address}});
    return print;
}

} // namespace morvel::ledger
