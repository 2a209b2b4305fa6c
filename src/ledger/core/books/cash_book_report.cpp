/*
 * Lays out the cash book on a form and turns its lines into the rows that form shows. Layout and
 * data meet in the field names: kFields names the columns of the in-memory dataset, row_of() fills
 * them by position, and the detail band places fields of the same names. A line fills just the
 * fields of its kind, so one band serves headings, postings, sums and the end line.
 */
#include "ledger/core/books/cash_book_report.h"

#include "platform/report/dataset.h"

namespace morvel::ledger {

namespace {

using Kind = CashBookLine::Kind;

// The order is fixed by row_of(), which writes by index: 0 is popis, 4 is au, 12 is zustatek.
// Moving a name here means changing the indexes there.
const QStringList kFields{QStringLiteral("popis"),   QStringLiteral("stred"),  QStringLiteral("vlevo"),
                          QStringLiteral("vpravo"),  QStringLiteral("au"),     QStringLiteral("mesic"),
                          QStringLiteral("polozka"), QStringLiteral("datum"),  QStringLiteral("doklad"),
                          QStringLiteral("text"),    QStringLiteral("prijem"), QStringLiteral("vydej"),
                          QStringLiteral("zustatek")};

QVariantList row_of(const CashBookLine& l) {
    // Fields not set below stay empty, which keeps overlapping fields of the form from printing
    // over each other.
    QVariantList row(kFields.size());
    switch (l.kind) {
    case Kind::Heading: row[2] = row[3] = l.edge; break;
    case Kind::End: row[1] = l.label; break;
    case Kind::Row:
        row[4] = l.au;
        row[5] = l.month;
        row[6] = l.polozka;
        row[7] = l.date;
        row[8] = l.document;
        row[9] = l.text;
        row[10] = l.receipt;
        row[11] = l.expense;
        row[12] = l.balance_text;
        break;
    // Openings, turnovers and month balances. A turnover line never has its balance set, so that
    // column is filled for the other two kinds alone.
    default:
        row[0] = l.label;
        row[10] = l.receipt;
        row[11] = l.expense;
        if (l.kind == Kind::Opening || l.kind == Kind::MonthBalance) row[12] = l.balance_text;
        break;
    }
    return row;
}

} // namespace

report::Report cash_book_report() {
    report::ReportBuilder b(QStringLiteral("qrPokladniKniha"), QStringLiteral("pokladní kniha"));
    b.default_font(report::FontStyle{QStringLiteral("DejaVu Sans"), 7.5});
    const double width = 190;
    b.master(book_lines_dataset);
    add_book_title(b, width);

    struct Column {
        const char *field, *top, *bottom;
        double x, w;
        bool right;
    };
    // The last column ends at 166 + 24 = 190, the full `width`.
    const Column columns[] = {{"au", "", "AÚ", 0, 8, true},
                              {"mesic", "mě-", "síc", 9, 8, true},
                              {"polozka", "položka", "účetnictví", 18, 18, true},
                              {"datum", "", "datum", 38, 18, false},
                              {"doklad", "doklad", "číslo", 56, 15, true},
                              {"text", "", "t  e  x  t", 73, 45, false},
                              {"prijem", "", "příjem Kč", 118, 24, true},
                              {"vydej", "", "výdej Kč", 142, 24, true},
                              {"zustatek", "zůstatek", "pokladny", 166, 24, true}};
    b.column_header(10);
    for (const Column& c : columns) {
        b.text(QString::fromUtf8(c.top), c.x, 0, c.w, 4.5);
        if (c.right) b.right();
        b.text(QString::fromUtf8(c.bottom), c.x, 4.5, c.w, 4.5);
        if (c.right) b.right();
    }
    b.line(0, 9.5, width, 9.5);

    b.detail(4);
    for (const Column& c : columns) {
        b.field(QString::fromLatin1(c.field), c.x, 0, c.w, 4);
        if (c.right) b.right();
    }
    // These four lie over the columns above. The label runs from 18 to 118, so it ends where the
    // receipt column begins.
    b.field(QStringLiteral("popis"), 18, 0, 100, 4);
    b.field(QStringLiteral("stred"), 0, 0, width, 4).center();
    b.field(QStringLiteral("vlevo"), 0, 0, 40, 4).bold();
    b.field(QStringLiteral("vpravo"), width - 40, 0, 40, 4).bold().right();
    add_book_page_footer(b, width);
    return b.build();
}

report::DataSources cash_book_sources(const QList<CashBookLine>& lines, const BookPeriod& period,
                                      const FirmSetup& firm) {
    auto dataset = std::make_shared<report::MemoryDataset>(kFields);
    for (const CashBookLine& line : lines) dataset->add_row(row_of(line));
    BookHeading h;
    h.firm = firm;
    h.title = cash_book_title(period);
    h.year = period.year;
    return book_sources(dataset, h);
}

} // namespace morvel::ledger
