/*
 * Builds a table of balances by account and due band and prints it in two parts. The constructor
 * fixes the accounts and their row order, add puts each balance into a row's total and one band,
 * and print writes the rows that hold an amount. All adding must be done before printing. The
 * lines passed to print need the fields made by print_columns, because both name their cells
 * through column_field.
 */
#include "ledger/core/saldo/due_recapitulation.h"

#include "ledger/core/books/book_texts.h"
#include "ledger/core/saldo/due_bands.h"
#include "shared/core/text_format.h"

#include <cmath>

namespace morvel::ledger {

namespace {

constexpr double kRecapTolerance = 0.001;

QString column_field(int column) {
    return QStringLiteral("rek%1").arg(column);
}

// The headings of text columns 2-7, two lines each, for the first and the second part.
struct Heading {
    const char *top, *bottom;
};
const Heading kFirstNarrow[6] = {{"nezaplacené   ", "faktury  celkem "}, {"termín    ", "neprošel   "},
                                 {"po lhůtě      ", "do 1 měsíce    "},  {"po lhůtě      ", "nad 1 do 2 měs."},
                                 {"po lhůtě      ", "nad 2 do 3 měs."},  {"po lhůtě      ", "nad 3 do 6 měs."}};
const Heading kFirstWide[6] = {{"nezaplacené   ", "faktury  celkem "},   {"termín     ", "neprošel   "},
                               {"po lhůtě        ", "do 1 měsíce    "},  {"po lhůtě        ", "nad 1 do 2 měs."},
                               {"po lhůtě        ", "nad 2 do 3 měs."},  {"po lhůtě        ", "nad 3 do 6 měs."}};
const Heading kSecondNarrow[6] = {{"po lhůtě    ", "6 až 12 měs."},  {"po lhůtě    ", "12 až 18 měs."},
                                  {"po lhůtě    ", "18 až 24 měs."}, {"po lhůtě    ", "24 až 30 měs."},
                                  {"po lhůtě    ", "30 až 36 měs."}, {"po lhůtě      ", "nad 36 měsíců  "}};
const Heading kSecondWide[6] = {{"po lhůtě        ", "nad 6 do 12 měs."},  {"po lhůtě        ", "nad 12 do 18 měs."},
                                {"po lhůtě        ", "nad 18 do 24 měs."}, {"po lhůtě        ", "nad 24 do 30 měs."},
                                {"po lhůtě        ", "nad 30 do 36 měs."}, {"po lhůtě        ", "nad 36 měsíců  "}};

} // namespace

// The four lists are laid one after another, and a 0 in them keeps its place as an unused row.
DueRecapitulation::DueRecapitulation(const LedgerControlRecord& c) {
    int r = 0;
    for (const auto* list : {&c.customer_vat_accounts, &c.customer_other_accounts, &c.supplier_vat_accounts,
                             &c.supplier_other_accounts})
        for (const std::int16_t a : *list) accounts_[r++] = a;
}

// Returns false when the account is in none of the lists; the balance is then left out of the
// table.
bool DueRecapitulation::add(int su, double balance, DateValue due, int month, int year) {
    for (int r = 0; r < accounts; ++r) {
        // A zero slot is skipped so that it cannot match an su of 0. The search ends at the first
        // match, so an account listed twice collects everything in its first row.
        if (accounts_[r] == 0 || accounts_[r] != su) continue;
        table_[r][0].add(balance);
        // Column 0 holds the total, which leaves the band numbers 1 to 11 to serve directly as
        // column indexes.
        table_[r][due_band(due, month, year)].add(balance);
        return true;
    }
    return false;
}

// Looks at all columns, not just the total: 100 in one band and -100 in another cancel out in the
// total, yet the row has to be printed.
bool DueRecapitulation::has_amounts(int row) const {
    for (int c = 1; c <= columns; ++c)
        if (std::fabs(amount(row, c)) > kRecapTolerance) return true;
    return false;
}

QList<SaldoColumn> DueRecapitulation::print_columns(double width) {
    QList<SaldoColumn> list{{column_field(1), QString(), QString(), 0, 20}};
    // The first 22 units go to the account column and its gap, the rest is split into six. A width
    // of 190 gives steps of 28, so the columns start at 22, 50 and so on to 162, each 27 wide.
    const double step = (width - 22) / 6;
    for (int c = 2; c <= 7; ++c) list << SaldoColumn{column_field(c), QString(), QString(), 22 + (c - 2) * step, step - 1, true};
    return list;
}

void DueRecapitulation::print(SaldoPrintLines& lines, bool narrow) const {
    const QString dots = QStringLiteral("...") + spaces(narrow ? 10 : 13);
    const QString dashes = repeat_char(QLatin1Char('-'), narrow ? 23 : 28);
    const auto rule = [&] {
        QVariantHash cells{{column_field(1), QStringLiteral("-----")}};
        for (int c = 2; c <= 7; ++c) cells.insert(column_field(c), dashes);
        lines.add(cells);
    };
    const auto headings = [&](const Heading* texts) {
        QVariantHash top, bottom{{column_field(1), QStringLiteral("SU:")}};
        for (int c = 2; c <= 7; ++c) {
            top.insert(column_field(c), QString::fromUtf8(texts[c - 2].top));
            bottom.insert(column_field(c), QString::fromUtf8(texts[c - 2].bottom));
        }
        lines.add(top);
        lines.add(bottom);
        rule();
    };
    // Fills text columns 2-7 with six amounts starting at `first`: 1 gives the total and bands 1
    // to 5, 7 gives bands 6 to 11. Rows are chosen by has_amounts over the whole table, so both
    // parts list the same accounts, even where one part shows only dots.
    const auto rows = [&](int first) {
        for (int r = 1; r <= accounts; ++r) {
            if (!has_amounts(r)) continue;
            QVariantHash cells{{column_field(1), zero_pad(accounts_[r - 1], 3) + QLatin1Char(':')}};
            for (int c = 2; c <= 7; ++c) {
                const double x = amount(r, first + c - 2);
                cells.insert(column_field(c), std::fabs(x) <= kRecapTolerance ? dots : amount_text(x));
            }
            lines.add(cells);
        }
    };
    lines.add({{QStringLiteral("popis_stred"), QStringLiteral("REKAPITULACE  POHLEDÁVEK  A  ZÁVAZKŮ  PODLE  LHŮTY  SPLATNOSTI")}});
    rule();
    // The heading set has to match the `first` given to rows below it, as the texts and the
    // amounts are paired by position only.
    headings(narrow ? kFirstNarrow : kFirstWide);
    rows(1);
    rule();
    for (int i = 0; i < 3; ++i) lines.add({});
    rule();
    headings(narrow ? kSecondNarrow : kSecondWide);
    rows(7);
    rule();
}

} // namespace morvel::ledger
