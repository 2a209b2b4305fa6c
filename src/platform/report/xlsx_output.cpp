#include "platform/report/file_outputs.h"
#include "platform/file_error.h"
#include "platform/report/output_file.h"
#include "platform/report/report_error.h"
#include "platform/report/table_view.h"
#include "platform/save_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <map>
#include <optional>
#include <xlsxwriter.h>

namespace morvel::report {

namespace {

// Our number formats in the workbook's notation.
QString excel_format(const QString& format) {
    QString f = format;
    f.replace(QStringLiteral("# ##"), QStringLiteral("#,##"));
    f.replace(QLatin1Char(','), QLatin1Char('.'));
    if (format.contains(QStringLiteral("# ##"))) f.replace(QStringLiteral("#.##"), QStringLiteral("#,##"));
    return f;
}

} // namespace

void write_xlsx(ReportDocument& doc, const QString& path) {
    const TableView view = table_view(doc);
    std::optional<SaveFileName> temp;
    try {
        temp.emplace(path);
    } catch (const FileError& e) {
        throw ReportError(e.message());
    }
    lxw_workbook* book = workbook_new(QFile::encodeName(temp->path()).constData());
    if (!book) throw ReportError(cannot_write(path, QStringLiteral("nelze vytvořit sešit")));
    QString sheet_name = doc.report().title.left(31);
    for (QChar c : QStringLiteral("[]:*?/\\")) sheet_name.remove(c);
    lxw_worksheet* sheet = workbook_add_worksheet(book, sheet_name.isEmpty() ? nullptr : sheet_name.toUtf8().constData());
    std::map<std::pair<QString, bool>, lxw_format*> formats;
    auto format_for = [&](const TableCell& cell, bool number) -> lxw_format* {
        const auto key = std::make_pair(number ? cell.format : QString(), cell.bold);
        auto it = formats.find(key);
        if (it != formats.end()) return it->second;
        lxw_format* f = nullptr;
        if (!key.first.isEmpty() || key.second) {
            f = workbook_add_format(book);
            if (!key.first.isEmpty()) format_set_num_format(f, excel_format(key.first).toUtf8().constData());
            if (key.second) format_set_bold(f);
        }
        formats[key] = f;
        return f;
    };
    lxw_row_t r = 0;
    for (const TableRow& row : view.rows) {
        for (size_t c = 0; c < row.cells.size(); ++c) {
            const TableCell& cell = row.cells[c];
            if (cell.value.isNull() || !cell.value.isValid()) continue;
            if (cell.value.typeId() == QMetaType::QString) {
                if (cell.value.toString().isEmpty()) continue;
                worksheet_write_string(sheet, r, lxw_col_t(c), cell.value.toString().toUtf8().constData(),
                                       format_for(cell, false));
            } else {
                worksheet_write_number(sheet, r, lxw_col_t(c), cell.value.toDouble(), format_for(cell, true));
            }
        }
        ++r;
    }
    const lxw_error error = workbook_close(book);
    if (error != LXW_NO_ERROR) throw ReportError(cannot_write(path, QString::fromUtf8(lxw_strerror(error))));
    QString reason;
    if (!temp->commit(&reason)) throw ReportError(cannot_write(path, reason));
}

} // namespace morvel::report
