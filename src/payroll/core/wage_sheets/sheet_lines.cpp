#include "payroll/core/wage_sheets/sheet_lines.h"

#include "payroll/core/outputs/output_print_frame.h"
#include "platform/report/band_event.h"
#include "platform/report/report_builder.h"

namespace morvel::payroll {

namespace {

std::vector<int> layout_offsets(const SheetForm& form, int& columns) {
    std::vector<int> offsets;
    columns = 0;
    for (const SheetLayout& l : form.layouts) {
        offsets.push_back(columns);
        columns += int(l.size());
    }
    return offsets;
}

QString cell_field(int column) { return QStringLiteral("c%1").arg(column); }

} // namespace

SheetLines::SheetLines(const SheetForm& form) { offsets_ = layout_offsets(form, columns_); }

void SheetLines::add(int layout, const QStringList& cells) { rows_.push_back({page_, layout, cells, false}); }

void SheetLines::rule() { rows_.push_back({page_, 0, {}, true}); }

QStringList SheetLines::cells(int line) const { return rows_[size_t(line)].cells; }

int SheetLines::layoutOf(int line) const { return rows_[size_t(line)].layout; }

std::shared_ptr<report::MemoryDataset> SheetLines::dataset() const {
    QStringList fields{QStringLiteral("strana"), QStringLiteral("cara")};
    for (int c = 0; c < columns_; ++c) fields << cell_field(c);
    auto ds = std::make_shared<report::MemoryDataset>(fields);
    for (const Line& l : rows_) {
        QVariantList row(fields.size());
        row[0] = l.page;
        row[1] = l.rule ? QStringLiteral("1") : QString();
        const int first = l.layout >= 0 && l.layout < int(offsets_.size()) ? offsets_[size_t(l.layout)] : -1;
        const int room = first < 0 ? 0 : (size_t(l.layout) + 1 < offsets_.size() ? offsets_[size_t(l.layout) + 1] : columns_) - first;
        for (int i = 0; i < l.cells.size() && i < room; ++i)
            if (!l.cells[i].isEmpty()) row[2 + first + i] = l.cells[i];
        ds->add_row(row);
    }
    return ds;
}

report::Report sheet_lines_report(const SheetForm& form) {
    report::ReportBuilder b(form.name, form.title);
    if (form.landscape) b.landscape();
    b.default_font(report::FontStyle{QStringLiteral("DejaVu Sans"), form.font_size});
    if (form.firm_frame) begin_output_print(b, form.width);
    else b.master(QStringLiteral("radky"));
    for (const QString& v : form.variables) b.variable(v);
    if (!form.column_heading.empty()) {
        b.column_header(form.line_height * double(form.column_heading.size()) + 1);
        double y = 0;
        for (const auto& [layout, texts] : form.column_heading) {
            const SheetLayout& cells = form.layouts[size_t(layout)];
            for (int i = 0; i < texts.size() && i < int(cells.size()); ++i) {
                const SheetCell& cell = cells[size_t(i)];
                b.text(texts[i], cell.x, y, cell.width, form.line_height).align(cell.align | Qt::AlignVCenter);
                if (cell.bold) b.bold();
                if (cell.size > 0) b.size(cell.size);
            }
            y += form.line_height;
        }
        b.line(0, y + 0.5, form.width, y + 0.5);
    }
    b.group_header(0, QStringLiteral("strana"), 0).new_page_before();
    b.detail(form.line_height);
    b.line(0, form.line_height / 2, form.width, form.line_height / 2).name(QStringLiteral("cara"));
    int column = 0;
    for (const SheetLayout& layout : form.layouts)
        for (const SheetCell& cell : layout) {
            b.field(cell_field(column++), cell.x, 0, cell.width, form.line_height).align(cell.align | Qt::AlignVCenter);
            if (cell.bold) b.bold();
            if (cell.size > 0) b.size(cell.size);
        }
    b.on_print([](report::BandEvent& e) {
        e.set_visible(QStringLiteral("cara"), !e.value_of(QStringLiteral("cara")).toString().isEmpty());
    });
    if (form.closing_line) {
        b.summary(8);
        b.text(QStringLiteral("<<<  konec tisku  >>>"), 0, 2, form.width, 5).center();
    }
    if (!form.footer.isEmpty() || !form.footer_expression.isEmpty()) {
        b.page_footer(6);
        const QString expression = form.footer_expression.isEmpty()
                                       ? QStringLiteral("'%1' + PAGE").arg(form.footer)
                                       : form.footer_expression;
        b.field(expression, 0, 1, form.width, 4.5).right();
    }
    return b.build();
}

} // namespace morvel::payroll
