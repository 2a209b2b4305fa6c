#include "platform/report/table_view.h"

#include "platform/report/expression.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace morvel::report {

namespace {

std::vector<QRectF> detail_columns(const Report& report) {
    std::vector<QRectF> columns;
    for (const Band& band : report.bands)
        if (band.kind == BandKind::Detail)
            for (const Item& item : band.items)
                if (item.has_text()) columns.push_back(item.rect);
    std::sort(columns.begin(), columns.end(), [](const QRectF& a, const QRectF& b) { return a.left() < b.left(); });
    return columns;
}

int column_of(const std::vector<QRectF>& columns, const QRectF& rect) {
    int best = -1;
    double best_overlap = 0;
    for (size_t c = 0; c < columns.size(); ++c) {
        const double overlap = std::min(columns[c].right(), rect.right()) - std::max(columns[c].left(), rect.left());
        if (overlap > best_overlap) {
            best_overlap = overlap;
            best = int(c);
        }
    }
    return best;
}

} // namespace

TableView table_view(ReportDocument& doc) {
    doc.run_to_end();
    const Report& report = doc.report();
    const std::vector<QRectF> columns = detail_columns(report);
    TableView view;
    view.columns = int(columns.size());
    bool column_header_done = false;
    std::map<int, int> extra;  // left edge in tenths of mm -> column
    for (const BandInstance& inst : doc.instances()) {
        const Band& band = report.bands[size_t(inst.band)];
        if (band.kind == BandKind::PageHeader || band.kind == BandKind::PageFooter) continue;
        if (band.kind == BandKind::ColumnHeader) {
            if (column_header_done) continue;
            column_header_done = true;
        }
        TableRow row;
        row.kind = band.kind;
        row.cells.resize(size_t(view.columns));
        for (size_t i = 0; i < band.items.size(); ++i) {
            const Item& item = band.items[i];
            if (!item.has_text() || !inst.items[i].visible) continue;
            int column = column_of(columns, item.rect);
            if (column < 0) {
                // Beyond the detail columns: a column of its own at the right.
                const int key = int(std::lround(item.rect.left() * 10));
                auto it = extra.find(key);
                if (it == extra.end()) it = extra.emplace(key, view.columns++).first;
                column = it->second;
                row.cells.resize(size_t(view.columns));
            }
            TableCell& cell = row.cells[size_t(column)];
            const QVariant& value = inst.items[i].value;
            QVariant out = is_number(value) && item.kind == ItemKind::Field ? value : QVariant(doc.item_text(inst, int(i)));
            if (cell.value.isValid() && !cell.value.toString().isEmpty() && !is_number(out))
                out = cell.value.toString() + QLatin1Char(' ') + out.toString();
            cell.value = out;
            cell.format = item.format;
            cell.bold = item.font.bold;
        }
        view.rows.push_back(std::move(row));
    }
    for (TableRow& row : view.rows) row.cells.resize(size_t(view.columns));
    return view;
}

} // namespace morvel::report
