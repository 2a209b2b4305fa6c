#include "platform/report/expression.h"
#include "platform/report/file_outputs.h"
#include "platform/report/output_file.h"
#include "platform/report/table_view.h"
#include "platform/report/value_format.h"

namespace morvel::report {

void write_html(ReportDocument& doc, const QString& path) {
    const TableView view = table_view(doc);
    QString html = QStringLiteral("<!DOCTYPE html>\n<html lang=\"cs\"><head><meta charset=\"utf-8\"><title>%1</title>"
                                  "<style>td{padding:1px 6px}td.n{text-align:right}tr.s td{font-weight:bold}</style>"
                                  "</head><body>\n<table>\n")
                       .arg(doc.report().title.toHtmlEscaped());
    for (const TableRow& row : view.rows) {
        const bool strong = row.kind != BandKind::Detail;
        html += strong ? QStringLiteral("<tr class=\"s\">") : QStringLiteral("<tr>");
        for (const TableCell& cell : row.cells) {
            const bool number = is_number(cell.value);
            const QString text = number ? format_value(cell.value, cell.format) : cell.value.toString();
            html += number ? QStringLiteral("<td class=\"n\">") : QStringLiteral("<td>");
            html += text.toHtmlEscaped() + QStringLiteral("</td>");
        }
        html += QStringLiteral("</tr>\n");
    }
    html += QStringLiteral("</table>\n</body></html>\n");
    save_file(path, html.toUtf8());
}

} // namespace morvel::report
