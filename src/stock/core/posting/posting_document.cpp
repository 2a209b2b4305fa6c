/*
 * Turns the journal rows of one stock posting into a printable accounting document, split into
 * data and layout. posting_document_sources reads the rows by id and lays them into an in-memory
 * dataset named "zasoby"; posting_document_report describes the page and binds its fields to that
 * dataset by name, so the dataset name and the column names have to stay the same on both sides.
 * The small text functions decide how blank accounts and units look. Nothing here writes to the
 * database.
 */
#include "stock/core/posting/posting_document.h"

#include "ledger/core/documents/accounting_document_print.h"
#include "platform/report/report_builder.h"
#include "platform/store/database.h"
#include "shared/core/text_format.h"

#include <cmath>

namespace morvel::stock {

namespace {

// The order matters: add_row below fills these columns by position. Kcs_MD and Kcs_Dal hold plain
// numbers for the totals, while MD and DAL hold the same two amounts as finished text for the
// detail lines.
const QStringList row_fields{"Pocitadlo", "Doklad", "Kcs_MD", "Kcs_Dal", "Text", "Datum", "Ucet", "MD", "DAL",
                             "Kalk", "NJ"};

// Amounts up to 0.0001 either way count as blank, so a rounding remainder or an empty column, read
// as 0, prints dots. Others have up to 12 significant digits and a decimal comma: 2.5 gives "2,5".
QString unit_text(double x) {
    return std::fabs(x) <= 0.0001 ? QStringLiteral("...") : QString::number(x, 'g', 12).replace('.', ',');
}

} // namespace

// Zero means blank for each part, but the parts differ in what they leave: a missing account or
// analytic shows dots, a missing centre or activity shows nothing. So 42, 0, 0, 0 gives "042/
// ...".
QString posting_document_account(int su, int au, int st, int activity) {
    return (su ? zero_pad(su, 3) : QStringLiteral("...")) + (au ? QStringLiteral("/") + zero_pad(au, 3) : QStringLiteral("/ ...")) +
           (st ? QStringLiteral("-") + zero_pad(st, 2) : QString()) +
           (activity ? QStringLiteral(" ") + zero_pad(activity, 3) : QString());
}

QString posting_document_units(double nj1, double nj2) { return unit_text(nj1) + QStringLiteral(" / ") + unit_text(nj2); }

report::DataSources posting_document_sources(store::Database& db, const QList<qint64>& ids) {
    auto rows = std::make_shared<report::MemoryDataset>(row_fields);
    // One query per id keeps the document in the order of the caller's list. An id given twice
    // would be printed, and summed, twice.
    for (const qint64 id : ids) {
        store::Query q = db.query(QStringLiteral("SELECT Pocitadlo, Doklad, Kcs_MD, Kcs_Dal, Text, Datum_Zuctovani, Su, "
                                                 "Au, St, Vykon, Kalk_jed, Nj1, Nj2 FROM Uctovano WHERE Pocitadlo = ?"),
                                  {id});
        // An id without a row in Uctovano is passed over, so the document just has one line fewer.
        if (!q.next()) continue;
        const double md = q.value(2).toDouble(), dal = q.value(3).toDouble();
        const QDate date = q.value(5).toDate();
        // The values follow row_fields one for one. An invalid date becomes empty text, and a
        // calculation unit that is null or 0 becomes dots.
        rows->add_row({q.value(0), q.value(1), md, dal, q.value(4),
                       date.isValid() ? date.toString(QStringLiteral("d.M.yyyy")) : QString(),
                       posting_document_account(q.value(6).toInt(), q.value(7).toInt(), q.value(8).toInt(),
                                                q.value(9).toInt()),
                       ledger::document_amount_text(md), ledger::document_amount_text(dal),
                       q.value(10).toInt() ? q.value(10).toString() : QStringLiteral("..."),
                       posting_document_units(q.value(11).toDouble(), q.value(12).toDouble())});
    }
    report::DataSources sources;
    sources.add(QStringLiteral("zasoby"), std::move(rows));
    return sources;
}

report::Report posting_document_report(const ledger::FirmSetup& firm, int month, int year, const QString& batch_line,
                                       const QDateTime& printed) {
    report::ReportBuilder b(QStringLiteral("qrDokladZasoby"), QStringLiteral("účetní doklad zásoby"));
    b.margins(10, 10, 10, 10).master(QStringLiteral("zasoby"));
    const QString period = QStringLiteral("%1/%2").arg(month).arg(year);
    // The header band is 40 high and the column headings end at 39, so a heading cannot grow
    // downwards without a taller band.
    b.page_header(40);
    b.text(firm.adr1, 0, 0, 80, 5).bold();
    b.text(firm.adr2, 0, 5, 80, 5);
    b.text(firm.adr3, 0, 10, 80, 5);
    b.text(QStringLiteral("IČ ") + firm.ico, 0, 15, 80, 5);
    b.text(QStringLiteral("Datum: ") + printed.date().toString(QStringLiteral("d.M.yyyy")), 140, 0, 50, 5).right();
    b.text(QStringLiteral("Čas: ") + printed.time().toString(QStringLiteral("HH:mm")), 140, 5, 50, 5).right();
    b.text(QStringLiteral("Rok: %1").arg(year), 140, 10, 50, 5).right();
    b.text(QStringLiteral("ÚČETNÍ  DOKLAD  -  zúčtování zásob ") + period, 40, 18, 110, 7).center().bold();
    b.text(batch_line, 40, 25, 110, 5).center();
    // The longer headings take two lines of their box, so the columns keep their room.
    b.text(QStringLiteral("číslo úč.dokladu"), 0, 33, 22, 6).bold().wrap().frame(report::FrameBottom).size(7);
    b.text(QStringLiteral("SU / AU  st  výkon"), 22, 33, 34, 6).bold().frame(report::FrameBottom).size(7);
    b.text(QStringLiteral("Kč Má dáti"), 56, 33, 26, 6).bold().right().frame(report::FrameBottom).size(7);
    b.text(QStringLiteral("Kč Dal"), 82, 33, 26, 6).bold().right().frame(report::FrameBottom).size(7);
    b.text(QStringLiteral("kalkulační jednotka"), 110, 33, 18, 6).bold().wrap().frame(report::FrameBottom).size(6);
    b.text(QStringLiteral("NJ1 / NJ2"), 128, 33, 22, 6).bold().frame(report::FrameBottom).size(7);
    b.text(QStringLiteral("t e x t"), 150, 33, 26, 6).bold().frame(report::FrameBottom).size(7);
    b.text(QStringLiteral("položka účetnictví"), 176, 33, 14, 6).bold().wrap().right().frame(report::FrameBottom).size(6);
    // Each field repeats the left edge and width of its heading in the page header; move a column
    // in both places.
    b.detail(5);
    b.field(QStringLiteral("Doklad"), 0, 0, 22, 5).size(8);
    b.field(QStringLiteral("Ucet"), 22, 0, 34, 5).size(8);
    b.field(QStringLiteral("MD"), 56, 0, 26, 5).right().size(8);
    b.field(QStringLiteral("DAL"), 82, 0, 26, 5).right().size(8);
    b.field(QStringLiteral("Kalk"), 110, 0, 18, 5).size(8);
    b.field(QStringLiteral("NJ"), 128, 0, 22, 5).size(8);
    b.field(QStringLiteral("Text"), 150, 0, 26, 5).size(8);
    b.field(QStringLiteral("Pocitadlo"), 176, 0, 14, 5).right().size(8);
    b.summary(40);
    // The rule spans 56 to 108, just the two amount columns of 26 each.
    b.line(56, 1, 108, 1);
    b.text(QStringLiteral("Součet:"), 0, 2, 50, 5).bold();
    // The sums take the numeric columns, as MD and DAL are already text.
    b.field(QStringLiteral("SUM(Kcs_MD)"), 56, 2, 26, 5).format(QStringLiteral("# ##0.00")).right().bold();
    b.field(QStringLiteral("SUM(Kcs_Dal)"), 82, 2, 26, 5).format(QStringLiteral("# ##0.00")).right().bold();
    // A single date can speak for the whole document because the posting dates its rows with the
    // last day of the month.
    b.field(QStringLiteral("'Zúčtováno dne: ' + Datum"), 0, 10, 120, 5);
    b.text(QStringLiteral("Zúčtováno v měsíci:  ") + period, 0, 15, 120, 5);
    b.box(0, 22, 90, 16).text(QStringLiteral("Zúčtoval:"), 2, 23, 60, 5);
    b.box(100, 22, 90, 16).text(QStringLiteral("Schválil:"), 102, 23, 60, 5);
    b.page_footer(6).field(QStringLiteral("'Konec stránky: ' + PAGE"), 130, 1, 60, 5).right();
    return b.build();
}

} // namespace morvel::stock
