/*
 * Lays out the foreign-currency posting list as a landscape report and turns the given entries
 * into the rows that fill it. Layout and data are built apart and meet by name: the fields in the
 * report's column table are those of the dataset, and the heading fields are set on the sources
 * beside it. Rows keep the order in which the entries are passed, so sorting has to be done
 * beforehand.
 */
#include "ledger/core/costs/foreign_currency_print.h"

#include "ledger/core/costs/cost_print_frame.h"
#include "platform/report/dataset.h"
#include "shared/core/text_format.h"

#include <cmath>

namespace morvel::ledger {

namespace {

// Zero counts as not given and prints as dots; centre 5 at width 2 becomes 05.
QString part(int value, int width) {
    return value == 0 ? QStringLiteral("...    ") : zero_pad(value, width);
}

// The absolute value is tested, so negative amounts still print while tiny remains of a
// floating-point sum show as dots.
QString amount(double x) {
    return std::fabs(x) <= 0.001 ? QStringLiteral("...    ") : format_grouped(x);
}

} // namespace

report::Report currency_entries_report() {
    report::ReportBuilder b(QStringLiteral("TForm78"), QStringLiteral("cizí měna"));
    b.landscape().margins(10, 10, 10, 10).default_font(report::FontStyle{QStringLiteral("DejaVu Sans"), 7.5});
    begin_cost_print(b, 277, 40);
    b.text(QStringLiteral("ZÚČTOVÁNÍ  CIZÍ  MĚNY"), 0, 22, 277, 6).size(12).bold().center();
    b.field(QStringLiteral("omezeni"), 0, 29, 277, 5).center();
    // An expression, not a plain field name: the fixed label is joined to the nadpis value from
    // currency_entries_sources.
    b.field(QStringLiteral("'Třídění: ' + nadpis"), 0, 34, 277, 5).center();
    struct Col {
        const char *top, *bottom, *field;
        double x, w;
        bool right;
    };
    // The last column ends at 206 + 71 = 277, the full width. The md and dal tops stay empty
    // because one caption spans both, from 107 to 136 + 28 = 164.
    const Col cols[] = {{"mě-", "síc", "mesic", 0, 8, true},
                        {"polož-", "ka", "polozka", 9, 14, true},
                        {"datum", "zúčtování", "datum_zuct", 24, 18, false},
                        {"číslo", "dokladu", "doklad", 43, 16, true},
                        {"", "dávka", "davka", 60, 10, true},
                        {"zúčtovací předpis", "SU/ AU-st", "ucet", 72, 34, false},
                        {"", "M Á   D Á T I", "md", 107, 28, true},
                        {"", "D AL", "dal", 136, 28, true},
                        {"číslo", "faktury", "faktura", 165, 24, true},
                        {"", "měna", "mena", 191, 14, false},
                        {"", "t  e  x  t", "text", 206, 71, false}};
    b.column_header(10);
    for (const Col& c : cols) {
        b.text(QString::fromUtf8(c.top), c.x, 0, c.w, 4.5);
        if (c.right) b.right();
        b.text(QString::fromUtf8(c.bottom), c.x, 4.5, c.w, 4.5);
        if (c.right) b.right();
    }
    // Over both amount columns: it names what they hold in the invoice's currency.
    b.text(QStringLiteral("zúčtováno v zadané měně"), 107, 0, 57, 4.5).center();
    b.line(0, 9.5, 277, 9.5);
    b.detail(4);
    for (const Col& c : cols) {
        b.field(QString::fromLatin1(c.field), c.x, 0, c.w, 4);
        if (c.right) b.right();
    }
    end_cost_print(b, 277, QStringLiteral("<<<  konec tisku  >>>"));
    return b.build();
}

report::DataSources currency_entries_sources(const QList<CurrencyEntry>& entries, const QString& description,
                                             const QString& order, const FirmSetup& firm, int year,
                                             const QDateTime& printed) {
    auto rows = std::make_shared<report::MemoryDataset>(
        QStringList{QStringLiteral("mesic"), QStringLiteral("polozka"), QStringLiteral("datum_zuct"), QStringLiteral("doklad"),
                    QStringLiteral("davka"), QStringLiteral("ucet"), QStringLiteral("md"), QStringLiteral("dal"),
                    QStringLiteral("faktura"), QStringLiteral("mena"), QStringLiteral("text")});
    // Values must follow the field order declared above, since a row carries no names. The invoice
    // number drops any fraction and is not grouped, so 2024001.0 prints as 2024001.
    for (const CurrencyEntry& e : entries)
        rows->add_row({e.month, e.item, e.date.toString(QStringLiteral("d.M.yyyy")), e.document, e.batch,
                       part(e.su, 3) + QStringLiteral("/") + part(e.au, 3) + QStringLiteral("-") + part(e.centre, 2),
                       amount(e.md), amount(e.dal),
                       std::fabs(e.invoice) <= 0.001 ? QStringLiteral("...   ") : QString::number(qint64(e.invoice)),
                       e.currency, e.text});
    report::DataSources s = cost_print_sources(rows, firm, year, printed);
    s.set(QStringLiteral("omezeni"), description).set(QStringLiteral("nadpis"), order);
    return s;
}

} // namespace morvel::ledger
