/*
 * Builds a printable listing of the received-invoice books from typed criteria. listing_limits
 * turns the texts into numeric ranges with wide defaults, listing_wants_row tests each book row
 * against them, and the accepted rows go into a work table that yields the listing's sources and
 * rows. sort_text and restriction_text describe the same criteria in words for the listing.
 * criteria_fault and listing_date_valid are not called by build_book_listing, so a caller has to
 * run them beforehand.
 */
#include "invoicing/core/received/book_listing.h"

#include "invoicing/core/received/book_listing_table.h"
#include "invoicing/core/received/received_book.h"
#include "ledger/core/tables/invoice_book_table.h"
#include "platform/store/database.h"
#include "shared/core/dates.h"
#include "shared/core/decimal_rounding.h"
#include "shared/core/text_format.h"

#include <cmath>

namespace morvel::invoicing {

namespace {

// Input of spaces alone counts as not typed; the checks, the default limits and the printed texts
// all rely on this one test.
bool given(const QString& text) { return !text.trimmed().isEmpty(); }

double number(const QString& text, double fallback) {
    if (!given(text)) return fallback;
    return QString(text.trimmed()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

double date_limit(const QString& text, double fallback) { return given(text) ? ddmmyy_to_number(text.trimmed()) : fallback; }

QString plain(double x) { return shortest_decimal_text(x).replace(QLatin1Char('.'), QLatin1Char(',')); }

// The row's text begins with the typed one: both in capitals, the row's padded to 20.
bool begins_with(const QString& value, const QString& typed) {
    const QString row = value.toUpper().leftJustified(20, QLatin1Char(' '));
    // A blank criterion becomes an empty string, which every text begins with, so it lets all rows
    // through.
    const QString wanted = typed.trimmed().toUpper();
    return wanted.size() <= row.size() && row.startsWith(wanted);
}

int date_key(DateValue date) {
    const QDate d = date.date();
    // A missing date becomes 0, which equals the default lower limit. Undated rows therefore pass
    // until a "from" date is typed.
    return d.isValid() ? date_number(d.day(), d.month(), d.year()) : 0;
}

int date_number_of_slot(const QString& text) {
    const QString t = padded_slot_date(text);
    // Gives yyyymmdd, so dates compare as numbers: "05.03.2024" becomes 20240000 + 300 + 5 =
    // 20240305.
    return t.mid(6, 4).toInt() * 10000 + t.mid(3, 2).toInt() * 100 + t.mid(0, 2).toInt();
}

bool payments_pass(const store::Record& row, const ListingLimits& l) {
    if (!l.payments_limited) return true;
    // One slot has to meet the date and the amount limits together; a date from one slot and an
    // amount from another do not combine. Each test applies only to a part that is filled in, so
    // an amount without a date is judged by the amount alone.
    for (int k = 1; k <= payment_slots; ++k) {
        const QString date = row.text(slot_date_column(k)).trimmed();
        const double amount = row.number(slot_amount_column(k));
        // An unused slot must not count as a match, otherwise its blank date and zero amount would
        // slip past both tests below.
        if (date.isEmpty() && std::fabs(amount) < 0.001) continue;
        if (!date.isEmpty() && l.paid_dates_given && !l.paid_date.holds(date_number_of_slot(date))) continue;
        if (std::fabs(amount) > 0.001 && !l.paid_amount.holds(amount)) continue;
        return true;
    }
    return false;
}

} // namespace

QStringList listing_choice_names() {
    // The position of a name is the `which` value that listing_wants_row and restriction_text work
    // with, 0 being no restriction.
    return {QStringLiteral("Všechny faktury"), QStringLiteral("jen nezaplacené všechny"),
            QStringLiteral("jen nezaplacené neblokované"), QStringLiteral("jen nezaplacené blokované"),
            QStringLiteral("jen zaplacené")};
}

bool Range::holds(double value) const {
    // Both ends belong to the range, with a tolerance for binary fractions: for 100 to 200,
    // 99.9995 holds and 99.99 does not. With the ends swapped, only values at the two ends hold,
    // nothing between them.
    return std::fabs(value - low) < 0.001 || std::fabs(value - high) < 0.001 || (value > low && value < high);
}

std::optional<CriteriaFault> criteria_fault(const ListingCriteria& c) {
    const QString same = QStringLiteral("V políčku %1 a %2 je zadaná stejná položka\npro třídění - nepřípustné.");
    // Blank sort keys are never equal, so leaving two or three of them empty is no fault.
    const auto equal = [&](int a, int b) { return given(c.sort[a]) && c.sort[a].trimmed() == c.sort[b].trimmed(); };
    if (equal(0, 1)) return CriteriaFault{same.arg(1).arg(2), QStringLiteral("sort1")};
    if (equal(0, 2)) return CriteriaFault{same.arg(1).arg(3), QStringLiteral("sort1")};
    if (equal(1, 2)) return CriteriaFault{same.arg(2).arg(3), QStringLiteral("sort1")};
    const QString year = QStringLiteral("U volby 2 platí: je-li zadané omezení pro pořadové číslo,\nmusí být též "
                                        "omezení pro rok - nepřípustná kombinace.");
    // Without a year listing_limits ignores the typed order numbers, so this combination is
    // reported instead of silently listing everything.
    if (!given(c.year) && given(c.order_from)) return CriteriaFault{year, QStringLiteral("order_from")};
    if (!given(c.year) && given(c.order_to)) return CriteriaFault{year, QStringLiteral("order_to")};
    // listing_limits sets a date range only when both ends are typed, so a single date is reported
    // here.
    if (given(c.paid_date_from) != given(c.paid_date_to))
        return CriteriaFault{QStringLiteral("Pro vymezení platby musíte zadat obě data."), QStringLiteral("paid_date_from")};
    return std::nullopt;
}

bool listing_date_valid(const QString& text) { return !given(text) || is_valid_ddmmyy(text.trimmed()); }

ListingLimits listing_limits(const ListingCriteria& c) {
    ListingLimits l;
    if (given(c.year)) {
        // Year and order number are joined into one number: year 2024 with orders from 5 gives
        // 2024000005 to 2024999999. listing_wants_row builds the row's value in the same way, so
        // the factor has to match there.
        const double year = c.year.trimmed().toDouble() * 1000000;
        l.order = {number(c.order_from, 1) + year, number(c.order_to, 999999) + year};
    } else {
        // Covers order 1 of year 0 up to order 999999 of year 9999, that is 1 to 9999999999.
        l.order = {1, 999999 + 9999000000.0};
    }
    l.invoice = {number(c.invoice_from, 0), number(c.invoice_to, 999999999999.0)};
    l.delivered = {date_limit(c.delivered_from, 0), date_limit(c.delivered_to, 99999999)};
    l.due = {date_limit(c.due_from, 0), date_limit(c.due_to, 99999999)};
    // The lower default is negative so that credit notes and overpaid invoices stay in an
    // unrestricted listing.
    l.invoiced = {number(c.invoiced_from, -999999999999.0), number(c.invoiced_to, 999999999999.0)};
    l.remainder = {number(c.remainder_from, -999999999999.0), number(c.remainder_to, 999999999999.0)};
    // Starting at 0 keeps rows whose posting month is 0 until a lower month is typed.
    l.month = {number(c.month_from, 0), number(c.month_to, 12)};
    l.paid_dates_given = given(c.paid_date_from) && given(c.paid_date_to);
    if (l.paid_dates_given) l.paid_date = {date_limit(c.paid_date_from, 0), date_limit(c.paid_date_to, 0)};
    // Unlike the invoiced amount, this range starts at 0, so once payments are limited a negative
    // payment matches only if a negative lower limit is typed.
    l.paid_amount = {number(c.paid_amount_from, 0), number(c.paid_amount_to, 999999999999.0)};
    // Any one of the four fields switches the payment test on; with all of them blank, invoices
    // without payments are listed too.
    l.payments_limited =
        given(c.paid_date_from) || given(c.paid_date_to) || given(c.paid_amount_from) || given(c.paid_amount_to);
    return l;
}

bool listing_wants_row(const store::Record& row, const ListingCriteria& c, const ListingLimits& l) {
    const double remainder = row.number("Zbyva");
    // The tolerance is 0.001 here but 0.005 in read_book's conditions, so a remainder of 0.003 is
    // unpaid in this listing and paid there.
    const bool unpaid = std::fabs(remainder) >= 0.001;
    const bool blocked = row.logical("blok");
    switch (c.which) {
    case 1: if (!unpaid) return false; break;
    case 2: if (!unpaid || blocked) return false; break;
    case 3: if (!unpaid || !blocked) return false; break;
    case 4: if (std::fabs(remainder) > 0.001) return false; break;
    default: break;
    }
    if (!l.order.holds(row.number("Rok") * 1000000 + row.number("Por_cislo"))) return false;
    if (!l.invoice.holds(row.number("Cfa"))) return false;
    if (!l.delivered.holds(date_key(row.date("Datum_doruceni")))) return false;
    if (!l.due.holds(date_key(row.date("Datum_splatnosti")))) return false;
    if (!l.invoiced.holds(row.number("Fakturovano")) || !l.remainder.holds(remainder)) return false;
    // Codes are compared as numbers, so a typed "0800" finds 800. Typed text that is no number
    // becomes 0 and finds rows holding 0.
    const auto equal_if_given = [&](const QString& typed, const char* column) {
        return !given(typed) || typed.trimmed().toLongLong() == row.integer(QLatin1String(column));
    };
    if (!equal_if_given(c.supplier, "Dodavatel") || !equal_if_given(c.bank_code, "Kod_banky") ||
        !equal_if_given(c.constant, "Konstantni"))
        return false;
    if (!begins_with(row.text("Ucet"), c.account) || !begins_with(row.text("Variabilni"), c.variable) ||
        !begins_with(row.text("specificky"), c.specific))
        return false;
    if (!l.month.holds(row.integer("Mesic_zuctovani"))) return false;
    // The payment test comes last, as it may have to walk through all slots of the row.
    return payments_pass(row, l);
}

QString sort_text(const std::array<QString, 3>& sort) {
    static const QStringList names{
        QStringLiteral("číslo knihy"),       QStringLiteral("pořadové číslo"),    QStringLiteral("číslo faktury"),
        QStringLiteral("datum doručení"),    QStringLiteral("datum splatnosti"),  QStringLiteral("fakturováno"),
        QStringLiteral("zbývá k úhradě"),    QStringLiteral("dodavatel"),         QStringLiteral("bankovní účet"),
        QStringLiteral("kód banky"),         QStringLiteral("variabilní symbol"), QStringLiteral("konstantní symbol"),
        QStringLiteral("specifický symbol"), QStringLiteral("měsíc zúčtování")};
    // This test sees blank keys only; a key outside 1-14 counts as typed but is left out of the
    // text below.
    if (std::all_of(sort.begin(), sort.end(), [](const QString& s) { return !given(s); }))
        return QStringLiteral("NETŘÍDĚNO");
    QString text = QStringLiteral("TŘÍDĚNO:  ");
    for (const QString& s : sort) {
        // Keys count from 1 and the list from 0: key 3 takes names[2], "číslo faktury".
        const int key = s.trimmed().toInt();
        if (key >= 1 && key <= 14) text += names[key - 1] + QStringLiteral("  -  ");
    }
    // The separator is five characters long and follows each name, so the last one is cut off
    // here.
    if (text.endsWith(QStringLiteral("  -  "))) text.chop(5);
    return text;
}

QString restriction_text(const ListingCriteria& c, const ListingLimits& l) {
    QString text;
    const QString next = QStringLiteral(",  ");
    const auto range = [&](const QString& name, const Range& r) {
        // Prints the limits in force, not the typed texts: with only a lower limit given, the
        // default upper one appears as well.
        text += name + plain(r.low) + QStringLiteral(" až ") + plain(r.high) + next;
    };
    if (given(c.book)) text += QStringLiteral("kniha č. ") + c.book.trimmed() + next;
    // Typed order limits print as the joined number, which already contains the year, so the year
    // gets its own text only without them.
    if (given(c.order_from) || given(c.order_to))
        range(QStringLiteral("poř.č. "), l.order);
    else if (given(c.year))
        text += QStringLiteral("poř.č.rok ") + c.year.trimmed() + next;
    if (given(c.invoice_from) || given(c.invoice_to)) range(QStringLiteral("č.FA "), l.invoice);
    if (given(c.delivered_from) || given(c.delivered_to)) range(QStringLiteral("datum doručení "), l.delivered);
    if (given(c.due_from) || given(c.due_to)) range(QStringLiteral("datum splatnosti "), l.due);
    if (given(c.invoiced_from) || given(c.invoiced_to)) range(QStringLiteral("fakturováno "), l.invoiced);
    if (given(c.remainder_from) || given(c.remainder_to)) range(QStringLiteral("zbývá uhradit "), l.remainder);
    if (given(c.supplier)) text += QStringLiteral("dodavatel ") + c.supplier.trimmed() + next;
    if (given(c.account)) text += QStringLiteral("účet začíná ") + c.account.trimmed() + next;
    if (given(c.bank_code)) text += QStringLiteral("kód banky ") + zero_pad(c.bank_code.trimmed().toLongLong(), 4) + next;
    if (given(c.variable)) text += QStringLiteral("variabilní symbol začíná ") + c.variable.trimmed() + next;
    if (given(c.constant))
        text += QStringLiteral("konstantní symbol ") + zero_pad(c.constant.trimmed().toLongLong(), 4) + next;
    if (given(c.specific)) text += QStringLiteral("specifický symbol začíná ") + c.specific.trimmed() + next;
    if (given(c.month_from) || given(c.month_to)) range(QStringLiteral("měsíc zúčt. "), l.month);
    // The typed dates are printed here, because with just one of them given the limits hold no
    // date range.
    if (given(c.paid_date_from) || given(c.paid_date_to))
        text += QStringLiteral("datum platby ") + c.paid_date_from.trimmed() + QStringLiteral(" až ") +
                c.paid_date_to.trimmed() + next;
    if (given(c.paid_amount_from) || given(c.paid_amount_to)) range(QStringLiteral("platba ve výši "), l.paid_amount);
    // The empty first entry lets `which` index the list directly.
    static const QStringList which{QString(), QStringLiteral("jen nezaplacené"), QStringLiteral("jen nezaplacené neblokované"),
                                   QStringLiteral("jen nezaplacené blokované"), QStringLiteral("jen zaplacené")};
    if (c.which >= 1 && c.which <= 4) text += which[c.which] + QStringLiteral("   ");
    if (text.isEmpty()) return QStringLiteral("BEZ  OMEZENÍ");
    // The text ends either with `next` or with the three spaces after the payment choice. Both are
    // three characters long, so one cut serves both; keep their lengths equal.
    text.chop(3);
    return QStringLiteral("OMEZENÍ:  ") + text;
}

std::optional<BookListing> build_book_listing(store::Database& invoicing, store::Database& ledger,
                                              const ListingCriteria& c, ListingLayout layout, int firm_year,
                                              const ledger::RunProgress& progress) {
    // The limits are worked out once, before the loop, and the same values later feed the printed
    // restriction, so the text matches what was filtered.
    const ListingLimits limits = listing_limits(c);
    ListingWorkTable work(invoicing, c.sort);
    const QList<int> books = given(c.book) ? QList<int>{c.book.trimmed().toInt()} : QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (int book : books) {
        const QString table = ledger::book_table_name(book);
        // A firm need not have all nine books, so a missing table is passed over; asking for one
        // missing book gives a listing without rows from it.
        if (!invoicing.tableExists(table)) continue;
        const qint64 total = invoicing.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toLongLong();
        store::Query q = invoicing.query(QStringLiteral("SELECT * FROM %1 ORDER BY Pocitadlo").arg(table));
        qint64 done = 0;
        while (q.next()) {
            const store::Record row = q.record();
            if (listing_wants_row(row, c, limits)) work.append(book, row);
            // Every row read counts towards progress, accepted or not, since the total is the size
            // of the whole book. It starts again with each book.
            if (!ledger::go_on(progress, ++done, total)) return std::nullopt;
        }
    }
    BookListing listing;
    // This has to follow the loop, when the work table holds the accepted rows of all books.
    listing.sources = work.sources(ledger, layout, firm_year, sort_text(c.sort), restriction_text(c, limits));
    listing.rows = work.rows();
    return listing;
}

} // namespace morvel::invoicing
