/*
 * Holds the computed lines of a print in memory and builds the report that prints them. The two
 * sides meet by field name: `SaldoPrintLines` makes dataset fields from a column list, and
 * `saldo_lines_report` places boxes on the fields of the list it is given, so both need matching
 * columns. The label fields exist on both sides, which lets a line carry a heading or total.
 * `saldo_print_sources` then joins the dataset with the heading.
 */
#include "ledger/core/saldo/saldo_print.h"

#include "platform/report/report_builder.h"

#include <algorithm>

namespace morvel::ledger {

namespace {

const QString kLabel = QStringLiteral("popis");
const QString kLabelRight = QStringLiteral("popis_vpravo");
const QString kLabelCentre = QStringLiteral("popis_stred");

} // namespace

// The loops read `columns_` because the parameter has already been moved from. A colour field
// shared by several columns, or itself a column, gets no second place.
SaldoPrintLines::SaldoPrintLines(QList<SaldoColumn> columns) : columns_(std::move(columns)) {
    for (const SaldoColumn& c : columns_) fields_ << c.field;
    for (const SaldoColumn& c : columns_)
        if (!c.colour_field.isEmpty() && !fields_.contains(c.colour_field)) fields_ << c.colour_field;
    fields_ << kLabel << kLabelRight << kLabelCentre;
    dataset_ = std::make_shared<report::MemoryDataset>(fields_);
}

// Cells find their place by name: a key that is no field is dropped, and a field without a cell
// stays an invalid QVariant.
void SaldoPrintLines::add(const QVariantHash& cells) {
    QVariantList row(fields_.size());
    for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
        const qsizetype at = fields_.indexOf(it.key());
        if (at >= 0) row[at] = it.value();
    }
    dataset_->add_row(std::move(row));
}

QVariant SaldoPrintLines::cell(int line, const QString& field) const {
    const qsizetype at = fields_.indexOf(field);
    return at < 0 ? QVariant() : dataset_->row(line).value(at);
}

double saldo_print_width(const report::PageSetup& page) {
    return page.page_width() - page.left - page.right;
}

report::Report saldo_lines_report(const QString& name, const QString& title, const QList<SaldoColumn>& columns,
                                  bool landscape) {
    SaldoReportLayout layout;
    if (landscape) layout.page.orientation = report::Orientation::Landscape;
    return saldo_lines_report(name, title, columns, layout);
}

report::Report saldo_lines_report(const QString& name, const QString& title, const QList<SaldoColumn>& columns,
                                  const SaldoReportLayout& layout) {
    report::ReportBuilder b(name, title);
    b.paper(layout.page);
    b.default_font(report::FontStyle{QStringLiteral("DejaVu Sans"), 7.5});
    const double width = saldo_print_width(layout.page);
    b.master(book_lines_dataset);
    add_book_title(b, width);
    b.column_header(10);
    // Spans lie in the same upper row as the columns' `top` texts, so a column under a span needs
    // an empty `top` to keep the two from overprinting.
    for (const SaldoSpan& s : layout.spans) b.text(s.text, s.x, 0, s.width, 4.5).center();
    for (const SaldoColumn& c : columns) {
        b.text(c.top, c.x, 0, c.width, 4.5);
        if (c.right) b.right();
        b.text(c.bottom, c.x, 4.5, c.width, 4.5);
        if (c.right) b.right();
    }
    b.line(0, 9.5, width, 9.5);
    b.detail(4);
    for (const SaldoColumn& c : columns) {
        b.field(c.field, c.x, 0, c.width, 4);
        if (c.amount) b.format(QStringLiteral("# ##0.00"));
        if (c.right) b.right();
        if (!c.colour_field.isEmpty()) b.color_from(c.colour_field);
    }
    // On a 190 mm line the left label defaults to 76 mm and the right one starts at min(76, 57) =
    // 57; with a `label_width` of 40 it starts at 40.
    const double label = layout.label_width > 0 ? layout.label_width : width * 0.4;
    b.field(kLabel, 0, 0, label, 4).bold();
    // The right label is right-aligned: it may reach back over the left one's box where that is short.
    const double right_from = std::min(label, width * 0.3);
    b.field(kLabelRight, right_from, 0, width - right_from, 4).bold().right();
    b.field(kLabelCentre, 0, 0, width, 4).center();
    if (!layout.end_in_lines) {
        b.summary(8);
        b.text(QStringLiteral("<<<  konec tisku >>>"), 0, 2, width, 5).center();
    }
    add_book_page_footer(b, width);
    return b.build();
}

report::DataSources saldo_print_sources(const SaldoPrintLines& lines, const BookHeading& heading) {
    return book_sources(lines.dataset(), heading);
}

} // namespace morvel::ledger
