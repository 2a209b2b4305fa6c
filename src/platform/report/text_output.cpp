#include "platform/report/file_outputs.h"
#include "platform/report/output_file.h"

#include <cmath>
#include <map>

namespace morvel::report {

namespace {

constexpr double char_mm = 25.4 / 10;  // ten characters per inch
constexpr double line_mm = 25.4 / 6;   // six lines per inch

void put(QString& line, int column, const QString& text) {
    column = std::max(0, column);
    if (line.size() < column + text.size()) line = line.leftJustified(column + text.size(), QLatin1Char(' '));
    line.replace(column, text.size(), text);
}

} // namespace

QString report_text(ReportDocument& doc) {
    doc.run_to_end();
    const Report& report = doc.report();
    QString out;
    for (int page = 0; page < doc.page_count(); ++page) {
        if (page > 0) out += QLatin1Char('\f');
        // Bands follow each other line by line; items keep their line within the band.
        std::map<int, QString> lines;
        int band_line = 0;
        const auto [first, last] = doc.page_instances(page);
        for (int n = first; n < last; ++n) {
            const BandInstance& inst = doc.instances()[size_t(n)];
            const Band& band = report.bands[size_t(inst.band)];
            for (size_t i = 0; i < band.items.size(); ++i) {
                const Item& item = band.items[i];
                if (!item.has_text() || !inst.items[i].visible) continue;
                const QString text = doc.item_text(inst, int(i)).simplified();
                if (text.isEmpty()) continue;
                const int row = band_line + int(std::lround(item.rect.top() / line_mm));
                const int width = std::max(1, int(std::lround(item.rect.width() / char_mm)));
                const QString cut = text.left(width);
                int column = int(std::lround(item.rect.left() / char_mm));
                if (item.align & Qt::AlignRight) column += width - int(cut.size());
                else if (item.align & Qt::AlignHCenter) column += (width - int(cut.size())) / 2;
                put(lines[row], column, cut);
            }
            band_line += std::max(1, int(std::lround(inst.height / line_mm)));
        }
        int expected = 0;
        for (const auto& [row, text] : lines) {
            for (; expected < row; ++expected) out += QLatin1Char('\n');
            QString line = text;
            while (line.endsWith(QLatin1Char(' '))) line.chop(1);
            out += line + QLatin1Char('\n');
            expected = row + 1;
        }
    }
    return out;
}

void write_text(ReportDocument& doc, const QString& path) {
    save_file(path, report_text(doc).toUtf8());
}

} // namespace morvel::report
