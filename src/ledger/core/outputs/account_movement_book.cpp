/*
 * Prints the movements of one synthetic account over a span of months, and lists its monthly
 * turnovers as plain text. The print loads the matching journal rows in group order, then walks
 * them once, comparing each row with the one before to find where an account, centre or month
 * begins. Headings, movements, turnovers and balances all become rows of one in-memory dataset,
 * which a single detail band prints. Balances are carried along in a running sum that restarts
 * from the database for each account, or for each centre when centres are printed separately. The
 * turnover list uses its own statements and shares only the sum and amount helpers.
 */
#include "ledger/core/outputs/account_movement_book.h"

#include "ledger/core/books/book_period.h"
#include "ledger/core/books/book_report_frame.h"
#include "ledger/core/books/book_texts.h"
#include "ledger/core/firm/firm_setup.h"
#include "platform/report/dataset.h"
#include "platform/store/database.h"
#include "shared/core/action_error.h"

#include <QDate>

namespace morvel::ledger {

namespace {

const QStringList kBookFields{"popis", "mesic", "predpis", "davka", "datum", "doklad", "md", "dal", "text", "vpravo"};
// These values index the columns of kBookFields, so both lists must keep the same order: Md is 6,
// as is "md" counted from 0.
enum Field { Popis, Mesic, Predpis, Davka, Datum, Doklad, Md, Dal, Text, Vpravo };

// Both arrays are indexed by the value of MonthSort and must follow its order. The column name
// goes into the SQL text itself, so it has to come from this fixed list.
const char* const kSortColumns[] = {"Davka", "Doklad", "Datum_Zuctovani", "St", "Vykon"};
const char* const kSortLines[] = {"v rámci měsíce tříděno číslem dávky", "v rámci měsíce tříděno číslem dokladu",
                                  "v rámci měsíce tříděno datem zúčtování", "v rámci měsíce tříděno střediskem",
                                  "v rámci měsíce tříděno výkonem"};
const QString kDots = QStringLiteral("...    ");

// Only a blank box takes the fallback; other text that is not a number throws.
int box_or(const QString& box, int fallback) {
    return box.trimmed().isEmpty() ? fallback : to_int_or_throw(box);
}

QString month_and_year(int month, int year) {
    return obdobi_slovy(month) + QLatin1Char(' ') + QString::number(year);
}

class Lines {
public:
    Lines() : data(std::make_shared<report::MemoryDataset>(kBookFields)) {}
    // Cells that are not named stay empty, which lets one row layout serve headings, balances and
    // movements.
    void add(std::initializer_list<std::pair<Field, QString>> cells) {
        QVariantList row(kBookFields.size());
        for (const auto& [field, text] : cells) row[field] = text;
        data->add_row(row);
    }
    void balance(const QString& label, const DebitCredit& shown) {
        add({{Popis, label}, {Md, amount_text(shown.md)}, {Dal, amount_text(shown.dal)}});
    }
    std::shared_ptr<report::MemoryDataset> data;
};

// Filled by position from the SELECT in account_movement_book, so a change to the order of either
// must be made in both.
struct Row {
    int au, st, month, su, output, batch, document;
    QDate date;
    double md, dal;
    QString text;
};

report::Report movement_report() {
    report::ReportBuilder b(QStringLiteral("qrPohybNaUcte"), QStringLiteral("pohyb za delší období"));
    b.default_font(report::FontStyle{QStringLiteral("DejaVu Sans"), 7.5});
    const double width = 190;
    b.master(book_lines_dataset);
    add_book_title(b, width);
    b.column_header(10);
    // The field list below pairs with these columns by index, so the headers and the data share
    // their position and width. The last column ends at 138 + 52 = 190, the full width.
    const struct {
        const char *top, *bottom;
        double x, w;
        bool right;
    } columns[] = {{"mě-", "síc", 0, 7, true},          {"zúčtovací předpis", "SU/AU  st  výkon", 8, 30, false},
                   {"", "dávka", 38, 10, true},         {"", "datum", 49, 17, true},
                   {"číslo", "dokladu", 67, 15, true},  {"", "M Á   D Á T I", 83, 26, true},
                   {"", "D AL", 110, 26, true},         {"", "t  e  x  t", 138, 52, false}};
    for (const auto& c : columns) {
        b.text(QString::fromUtf8(c.top), c.x, 0, c.w, 4.5);
        if (c.right) b.right();
        b.text(QString::fromUtf8(c.bottom), c.x, 4.5, c.w, 4.5);
        if (c.right) b.right();
    }
    // Spans the two amount columns, from 83 to 110 + 26 = 136.
    b.text(QStringLiteral("zúčtovaná  částka"), 83, 0, 53, 4.5).center();
    b.line(0, 9.5, width, 9.5);
    b.detail(4);
    const char* fields[] = {"mesic", "predpis", "davka", "datum", "doklad", "md", "dal", "text"};
    for (size_t i = 0; i < std::size(fields); ++i) {
        b.field(QString::fromLatin1(fields[i]), columns[i].x, 0, columns[i].w, 4);
        if (columns[i].right) b.right();
    }
    // Laid over the columns from account to document, which are empty on heading and balance
    // lines. It ends at 82, just before the debit column at 83, so a label and its amounts fit on
    // one line. "vpravo" shares the place of the text column in the same way.
    b.field(QStringLiteral("popis"), 8, 0, 74, 4).bold();
    b.field(QStringLiteral("vpravo"), 138, 0, 52, 4).bold().right();
    add_book_page_footer(b, width);
    return b.build();
}

} // namespace

DebitCredit movement_balance(const QString& aktivni, const DebitCredit& t) {
    // With debit 100 and credit 250 the difference is -150: "AKT" shows -150 on the debit side,
    // while "PAS" and an unknown kind show 150 on the credit side.
    const double d = AmountSum().add(t.md).add(-t.dal).value();
    if (aktivni == QLatin1String("AKT")) return {d, 0};
    if (aktivni == QLatin1String("PAS")) return {0, -d};
    return d > 0 ? DebitCredit{d, 0} : DebitCredit{0, -d};
}

std::optional<PreparedBook> account_movement_book(store::Database& db, const FirmSetup& firm,
                                                  const AccountMovementRequest& r) {
    const int su = to_int_or_throw(r.su);
    const bool all_analytic = r.au.trimmed().isEmpty();
    const int first = box_or(r.month_from, 1), last = box_or(r.month_to, 12);
    QString sql = QStringLiteral("SELECT Au, St, Mesic_zuctovani, Su, Vykon, Davka, Doklad, Datum_Zuctovani, Kcs_MD, "
                                 "Kcs_Dal, Text FROM Uctovano WHERE Rok_zuctovani = ? AND Mesic_zuctovani BETWEEN ? "
                                 "AND ? AND Su = ?");
    QVariantList params{r.year, first, last, su};
    if (!all_analytic) {
        sql += QStringLiteral(" AND Au = ?");
        params << to_int_or_throw(r.au);
    }
    // The walk below finds groups by comparing neighbours, so account, centre (if printed
    // separately) and month must come first, in this order. The chosen sort works only within a
    // month, and the row counter settles ties.
    sql += QStringLiteral(" ORDER BY Au, %1Mesic_zuctovani, %2, Pocitadlo")
               .arg(r.each_centre ? QStringLiteral("St, ") : QString(), QString::fromLatin1(kSortColumns[int(r.sort)]));
    QList<Row> rows;
    store::Query q = db.query(sql, params);
    while (q.next())
        rows << Row{int(q.int64(0)), int(q.int64(1)), int(q.int64(2)), int(q.int64(3)), int(q.int64(4)),
                    int(q.int64(5)), int(q.int64(6)), q.value(7).toDate(), q.value(8).toDouble(), q.value(9).toDouble(),
                    q.value(10).toString()};
    // Past this point there is at least one row, which the calls of rows.last() after the loop
    // rely on.
    if (rows.isEmpty()) return std::nullopt;

    // Sums what lies before the printed span. Printing 2026 from month 3 takes in months 0, 1 and
    // 2 and the whole of 2025. Given a centre, it counts only that centre's rows. total() yields 0
    // where SUM would yield NULL, so an account without history opens at zero.
    const auto opening = [&](int au, std::optional<int> st) {
        QString where = QStringLiteral("Su = ? AND Au = ? AND (Mesic_zuctovani < ? OR Rok_zuctovani < ?)");
        QVariantList p{su, au, first, r.year};
        if (st) {
            where += QStringLiteral(" AND St = ?");
            p << *st;
        }
        store::Query s = db.query(QStringLiteral("SELECT total(Kcs_MD), total(Kcs_Dal) FROM Uctovano WHERE ") + where, p);
        s.next();
        DebitCreditSum sum;
        sum.add(s.value(0).toDouble(), s.value(1).toDouble());
        return sum;
    };
    // An account missing from the chart gives an empty name and kind, and its balance then goes to
    // the larger side.
    const auto chart = [&](int au) {
        store::Query c = db.query(QStringLiteral("SELECT Nazev, Aktivni FROM Osnova WHERE Su = ? AND Au = ? LIMIT 1"), {su, au});
        return c.next() ? std::pair{c.value(0).toString(), c.value(1).toString().trimmed()} : std::pair{QString(), QString()};
    };

    Lines lines;
    // The running sum reaches from the opening balance to the last row printed; the month sum
    // holds the current month alone and is cleared when that month closes.
    DebitCreditSum running, month_sum;
    QString aktivni;
    const auto close_month = [&](int month) {
        lines.add({{Popis, QStringLiteral("Obraty za měsíc ") + month_and_year(month, r.year) + QStringLiteral(" :")},
                   {Md, amount_text(month_sum.value().md)},
                   {Dal, amount_text(month_sum.value().dal)}});
        // A typed start month of 0 lets opening rows into the print; a date cannot be built for
        // month 0, so its day count is 0.
        const int days = month >= 1 && month <= 12 ? QDate(r.year, month, 1).daysInMonth() : 0;
        lines.balance(QStringLiteral("Zůstatek k %1.%2.%3 :").arg(days).arg(month).arg(r.year),
                      movement_balance(aktivni, running.value()));
        month_sum.clear();
    };
    for (int i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        const Row* before = i ? &rows[i - 1] : nullptr;
        // Each break implies the next finer one: going from account 1 in March straight to account
        // 2 in March still starts a new month, with its own opening and turnovers.
        const bool new_account = !before || before->au != row.au;
        const bool new_centre = r.each_centre && (new_account || before->st != row.st);
        const bool new_month = new_account || new_centre || before->month != row.month;
        // Must run before the new group is set up, because close_month reads the kind and running
        // balance that still belong to the previous row.
        if (before && new_month) close_month(before->month);
        if (before && r.each_centre && new_centre)
            lines.add({{Popis, QStringLiteral("konec  střediska  ") + digits(before->st, 2)}});
        if (new_account) {
            const auto [name, kind] = chart(row.au);
            aktivni = kind;
            lines.add({{Popis, QStringLiteral("%1 / %2 : %3").arg(row.su).arg(row.au).arg(name)}});
            // With separate centres the opening is loaded in the centre branch below, which a new
            // account always enters.
            if (!r.each_centre) running = opening(row.au, std::nullopt);
        }
        if (new_centre) {
            const QString centre = QStringLiteral("středisko  ") + digits(row.st, 2);
            lines.add({{Popis, centre}, {Vpravo, centre}});
            running = opening(row.au, row.st);
        }
        if (new_month) {
            const QString name = month_and_year(row.month, r.year);
            lines.add({{Popis, name}, {Vpravo, name}});
            // Taken before the current row is added, so the first month shows the opening sum and
            // later months the balance carried forward. Months without rows get no lines.
            lines.balance(QStringLiteral("Stav k 1.%1.%2").arg(row.month).arg(r.year),
                          movement_balance(aktivni, running.value()));
        }
        // A zero account or analytic number prints as dots, while a zero centre or output is left
        // out.
        lines.add({{Mesic, QString::number(row.month)},
                   {Predpis, (row.su ? digits(row.su, 3) : QStringLiteral("...")) +
                                 (row.au ? QStringLiteral("/") + digits(row.au, 3) : QStringLiteral(" ...")) +
                                 (row.st ? QStringLiteral("-") + digits(row.st, 2) : QString()) +
                                 (row.output ? QStringLiteral(" ") + digits(row.output, 3) : QString())},
                   {Davka, QString::number(row.batch)},
                   {Datum, row.date.isValid() ? row.date.toString(QStringLiteral("d.M.yyyy")) : QString()},
                   {Doklad, QString::number(row.document)},
                   {Md, amount_or(row.md, kDots)},
                   {Dal, amount_or(row.dal, kDots)},
                   {Text, row.text}});
        month_sum.add(row.md, row.dal);
        running.add(row.md, row.dal);
    }
    // The loop closes a month only when the next group begins, so the last month, and below it the
    // last centre, are closed here.
    close_month(rows.last().month);
    if (r.each_centre) lines.add({{Popis, QStringLiteral("konec  střediska  ") + digits(rows.last().st, 2)}});
    lines.add({{Popis, QStringLiteral("<<<  konec tisku  >>>")}});

    BookHeading h;
    h.firm = firm;
    h.year = r.year;
    // The account is printed as typed, but the period uses the resolved numbers, so blank month
    // boxes read 1 and 12.
    h.title = QStringLiteral("POHYB  NA  ÚČTĚ  ") + r.su + (all_analytic ? QString() : QStringLiteral(" / ") + r.au) +
              QStringLiteral("  za  období  %1  až  %2").arg(first).arg(last);
    h.period = QString::fromUtf8(kSortLines[int(r.sort)]);
    return PreparedBook{movement_report(), book_sources(lines.data, h)};
}

// For account 221 the boxes "2", "22" and "221" all match. The number of characters typed picks
// the rule, so "02" takes 20 to 29 and not the two hundreds. Text that is not a number filters
// nothing.
bool su_passes_quick_filter(const QString& box, int su) {
    const QString text = box.trimmed();
    bool ok = false;
    const int value = text.toInt(&ok);
    if (text.isEmpty() || !ok) return true;
    switch (text.size()) {
    case 1: return su / 100 == value;
    case 2: return su / 10 == value;
    default: return su == value;
    }
}

QStringList monthly_turnover_lines(store::Database& db, int year, int su, int au) {
    // Each amount fills 16 characters, and the dots are padded to match. A month line is then 8 +
    // 3 * 16 = 56 wide, the length of the rulings. Remainders up to 0.001 count as zero.
    const auto amount = [](double x) {
        return std::fabs(x) <= 0.001 ? QStringLiteral("            ... ") : amount_text(x).rightJustified(16);
    };
    // Account parameters are bound first, so the condition's own placeholders must follow in the
    // order of the extra values.
    const auto sums = [&](const QString& condition, const QVariantList& more) {
        QVariantList p{su, au};
        p << more;
        store::Query q = db.query(
            QStringLiteral("SELECT total(Kcs_md), total(Kcs_dal) FROM Uctovano WHERE Su = ? AND Au = ? AND ") + condition, p);
        q.next();
        return DebitCredit{q.value(0).toDouble(), q.value(1).toDouble()};
    };
    AmountSum balance;
    // The parentheses are needed because the condition is appended after AND; without them the OR
    // would let in rows of other accounts.
    const DebitCredit start = sums(QStringLiteral("(Mesic_zuctovani = 0 OR Rok_zuctovani < ?)"), {year});
    balance.add(start.md).add(-start.dal);
    QStringList lines{QStringLiteral("stav k 1.1.%1:").arg(year) + QString(24, QLatin1Char(' ')) + amount(balance.value()),
                      QString(56, QLatin1Char('='))};
    for (int month = 1; month <= 12; ++month) {
        const DebitCredit m = sums(QStringLiteral("Mesic_zuctovani = ? AND Rok_zuctovani = ?"), {month, year});
        // The balance accumulates over the year: from 100, a January with debit 50 and credit 30
        // shows 120, and February goes on from there. Months without rows are listed too.
        balance.add(m.md).add(-m.dal);
        lines << QStringLiteral("%1/%2:").arg(month, 2, 10, QLatin1Char('0')).arg(year) + amount(m.md) + amount(m.dal) +
                     amount(balance.value());
        // Rules off each quarter, including one after December.
        if (month % 3 == 0) lines << QString(56, QLatin1Char('-'));
    }
    return lines;
}

} // namespace morvel::ledger
