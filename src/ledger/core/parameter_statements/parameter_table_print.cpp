/*
 * Lays out the landscape print of a parameter table and supplies its data. parameter_table_report
 * builds the form, grouped by statement, and parameter_table_sources fills the dataset behind it.
 * The two meet only through the column names, so a renamed column must change in both.
 */
#include "ledger/core/parameter_statements/parameter_table_print.h"

#include "ledger/core/books/book_report_frame.h"
#include "platform/report/dataset.h"
#include "platform/report/report_builder.h"

namespace morvel::ledger {

report::Report parameter_table_report() {
    report::ReportBuilder b(QStringLiteral("TForm122"), QStringLiteral("parametry pro sestavení výkazů"));
    b.landscape();
    b.default_font(report::FontStyle{QStringLiteral("DejaVu Sans"), 8});
    // The last column ends exactly here: 244 + 33 = 277.
    const double width = 277;
    b.master(book_lines_dataset);
    add_book_title(b, width);
    // The positions and widths of these captions are repeated in the detail band; move a column in
    // both.
    b.column_header(7);
    b.text(QStringLiteral("výkaz"), 0, 1, 24, 5).bold();
    b.text(QStringLiteral("řádek"), 24, 1, 12, 5).bold().right();
    b.text(QStringLiteral("parametr pro sestavení výkazu"), 40, 1, 90, 5).bold();
    b.text(QStringLiteral("text na řádku"), 132, 1, 110, 5).bold();
    b.text(QStringLiteral("označení"), 244, 1, 33, 5).bold();
    b.line(0, 6.5, width, 6.5);
    b.group_header(0, QStringLiteral("jaky_vykaz"), 6);
    b.field(QStringLiteral("jaky_vykaz"), 0, 1, 60, 5).bold();
    // The band may grow, because parametr and text wrap within their widths.
    b.detail(4.5).stretch();
    b.field(QStringLiteral("jaky_vykaz"), 0, 0, 24, 4.5);
    b.field(QStringLiteral("radek"), 24, 0, 12, 4.5).right();
    b.field(QStringLiteral("parametr"), 40, 0, 90, 4.5).wrap();
    b.field(QStringLiteral("text"), 132, 0, 110, 4.5).wrap();
    b.field(QStringLiteral("oznaceni"), 244, 0, 33, 4.5);
    b.group_footer(0, 3);
    b.line(0, 1.5, width, 1.5);
    b.summary(8);
    b.text(QStringLiteral("<<<  konec tisku  >>>"), 0, 2, width, 5).center();
    b.page_footer(7);
    // An expression rather than a column name: the quoted text joined with the page number.
    b.field(QStringLiteral("'konec stránky: ' + PAGE"), 0, 1, width, 5).right();
    return b.build();
}

report::DataSources parameter_table_sources(const QList<ParameterRow>& rows, StatementLayout layout,
                                            const FirmSetup& firm, int year) {
    auto lines = std::make_shared<report::MemoryDataset>(QStringList{
        QStringLiteral("jaky_vykaz"), QStringLiteral("radek"), QStringLiteral("parametr"), QStringLiteral("text"),
        QStringLiteral("oznaceni")});
    // Nothing here sorts the rows, so those of one statement must already stand together for the
    // group header on jaky_vykaz. Values go in by position, in the order of the names above; row 5
    // prints as "5.".
    for (const ParameterRow& r : rows)
        lines->add_row({r.jaky_vykaz, QStringLiteral("%1.").arg(r.radek), r.parametr, r.text.trimmed(), r.oznaceni.trimmed()});
    BookHeading heading;
    heading.firm = firm;
    heading.title = QStringLiteral("PARAMETRY  PRO  SESTAVENÍ  VYKAZŮ");
    heading.period = layout_caption(layout);
    heading.year = year;
    return book_sources(lines, heading);
}

} // namespace morvel::ledger
