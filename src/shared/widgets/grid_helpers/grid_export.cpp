#include "shared/widgets/grid_helpers/grid_export.h"

#include "platform/code_page.h"
#include "platform/file_error.h"
#include "platform/private_files.h"
#include "platform/save_file.h"
#include "platform/store/table_model.h"
#include "shared/core/desktop_open.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QTableView>
#include <QTemporaryFile>

#include <xlsxwriter.h>

namespace morvel {

namespace {

enum class ColumnKind { Text, Number, Other };

// What each column holds: from the table's field types for a grid over a table, otherwise from
// the first row's values.
QList<ColumnKind> column_kinds(const QAbstractItemModel& model) {
    QList<ColumnKind> kinds;
    const auto* table = dynamic_cast<const store::TableModel*>(&model);
    for (int c = 0; c < model.columnCount(); ++c) {
        ColumnKind kind = ColumnKind::Other;
        if (table) {
            const store::FieldDef* f = table->cursor().def().field(table->columns()[c].field);
            if (f && (f->type == store::FieldType::Text || f->type == store::FieldType::Memo))
                kind = ColumnKind::Text;
            else if (f && (f->type == store::FieldType::Number || f->type == store::FieldType::Money ||
                           f->type == store::FieldType::SmallInt || f->type == store::FieldType::Integer ||
                           f->type == store::FieldType::AutoInc))
                kind = ColumnKind::Number;
        } else if (model.rowCount() > 0) {
            const QVariant v = model.index(0, c).data(Qt::EditRole);
            if (v.typeId() == QMetaType::QString)
                kind = ColumnKind::Text;
            else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::Double ||
                     v.typeId() == QMetaType::LongLong)
                kind = ColumnKind::Number;
        }
        kinds << kind;
    }
    return kinds;
}

// A spreadsheet that opens the file would run a text beginning like a formula
// ("=HYPERLINK(…)", "@SUM(…)"): such a text is written after an apostrophe, which a spreadsheet
// shows as plain text.
QString spreadsheet_safe_text(const QString& text) {
    static const QString formula_starts = QStringLiteral("=+-@\t\r");
    return !text.isEmpty() && formula_starts.contains(text.front()) ? u'\'' + text : text;
}

QString header(const QAbstractItemModel& model, int column) {
    return model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

QString cell_text(const QAbstractItemModel& model, int row, int column) {
    return model.index(row, column).data(Qt::DisplayRole).toString();
}

QString ask_save_file(QWidget* parent, const QString& default_path) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("Soubor CSV (text s oddělovačem) (*.CSV *.csv)"));
    dialog.setDefaultSuffix(QStringLiteral("CSV"));
    const QFileInfo info(default_path);
    dialog.setDirectory(info.absolutePath());
    dialog.selectFile(info.fileName());
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
               ? dialog.selectedFiles().first()
               : QString();
}

SaveFileChooser& chooser() {
    static SaveFileChooser instance = ask_save_file;
    return instance;
}

void xlsx_check(lxw_error error, const QString& path) {
    if (error != LXW_NO_ERROR)
        throw FileError(
            QStringLiteral("Sešit %1 nelze zapsat: %2").arg(path, QString::fromUtf8(lxw_strerror(error))));
}

} // namespace

void set_save_file_chooser(SaveFileChooser replacement) {
    chooser() = replacement ? std::move(replacement) : SaveFileChooser(ask_save_file);
}

void write_grid_csv(const QAbstractItemModel& model, const QString& path, QChar separator, QChar quote) {
    const QList<ColumnKind> kinds = column_kinds(model);
    QStringList lines;
    QStringList titles;
    for (int c = 0; c < model.columnCount(); ++c)
        titles << header(model, c);
    lines << titles.join(separator);
    for (int r = 0; r < model.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model.columnCount(); ++c) {
            const QString text = cell_text(model, r, c);
            cells << (kinds[c] == ColumnKind::Text ? quote + spreadsheet_safe_text(text) + quote : text);
        }
        lines << cells.join(separator);
    }
    SaveFile file(path);
    if (!open_private_for_writing(file))
        throw FileError(QStringLiteral("Soubor %1 nelze vytvořit.").arg(path));
    file.write(
        to_code_page(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), CodePage::Windows1250));
    if (!file.commit()) throw FileError(QStringLiteral("Soubor %1 nelze zapsat.").arg(path));
}

QString typed_field_text(const QVariant& value) {
    // Numbers as typed: decimal comma, no grouping; everything else as the grid shows it.
    if (value.typeId() == QMetaType::Double) return QString::number(value.toDouble(), 'g', 15).replace(u'.', u',');
    return store::TableModel::defaultText(value);
}

bool write_delimited_file(const QAbstractItemModel& model, const QString& path, const DelimitedLayout& layout) {
    const QList<ColumnKind> kinds = column_kinds(model);
    const auto field = [&](const QString& typed, bool is_text) {
        const QString text = is_text ? spreadsheet_safe_text(typed) : typed;
        const bool must = text.contains(u'"') || text.contains(layout.separator) || text.contains(u'\n') ||
                          text.contains(u'\r');
        if (!must && !(is_text && layout.quote_text)) return text + layout.separator;
        return u'"' + QString(text).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"' + layout.separator;
    };
    SaveFile file(path);
    if (!open_private_for_writing(file)) throw FileError(QStringLiteral("Soubor %1 nelze vytvořit.").arg(path));
    const auto write_line = [&](const QString& line) {
        if (file.write(to_code_page(line + QStringLiteral("\r\n"), CodePage::Windows1250)) < 0)
            throw FileError(QStringLiteral("Soubor %1 nelze zapsat.").arg(path));
    };
    QString titles;
    for (int c : layout.columns) titles += field(header(model, c), false);
    write_line(titles);
    bool whole = true;
    const int rows = model.rowCount();
    for (int r = 0; r < rows; ++r) {
        QString line;
        for (int c : layout.columns)
            line += field(typed_field_text(model.index(r, c).data(Qt::EditRole)), kinds[c] == ColumnKind::Text);
        write_line(line);
        if (layout.progress && !layout.progress(r + 1, rows)) {
            whole = false;
            break;
        }
    }
    if (!file.commit()) throw FileError(QStringLiteral("Soubor %1 nelze zapsat.").arg(path));
    return whole;
}

QString export_grid_to_csv(QTableView* grid, const QString& default_path, QChar separator, QChar quote,
                           bool ask_for_file, const QString& completion_message) {
    QString path = default_path;
    if (ask_for_file) {
        path = chooser()(grid, default_path);
        if (path.isEmpty()) return {};
    }
    write_grid_csv(*grid->model(), path, separator, quote);
    if (!completion_message.isEmpty())
        QMessageBox::information(grid, QStringLiteral("Export"), completion_message);
    return path;
}

void write_grid_xlsx(const QAbstractItemModel& model, const QString& path, QLabel* counter, XlsxCells cells) {
    SaveFileName staged(path);
    const QByteArray name = QFile::encodeName(staged.path());
    lxw_workbook* book = workbook_new(name.constData());
    if (!book) throw FileError(QStringLiteral("Sešit %1 nelze vytvořit.").arg(path));
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    const QList<ColumnKind> kinds = column_kinds(model);
    for (int c = 0; c < model.columnCount(); ++c)
        worksheet_write_string(sheet, 0, lxw_col_t(c), header(model, c).toUtf8().constData(), nullptr);
    for (int r = 0; r < model.rowCount(); ++r) {
        if (counter) {
            counter->setText(QString::number(r + 1));
            QApplication::processEvents();
        }
        for (int c = 0; c < model.columnCount(); ++c) {
            const QVariant raw = model.index(r, c).data(Qt::EditRole);
            const lxw_row_t row = lxw_row_t(r + 1);
            if (cells == XlsxCells::Typed && kinds[c] == ColumnKind::Number && raw.isValid() && !raw.isNull())
                worksheet_write_number(sheet, row, lxw_col_t(c), raw.toDouble(), nullptr);
            else
                worksheet_write_string(sheet, row, lxw_col_t(c), cell_text(model, r, c).toUtf8().constData(),
                                       nullptr);
        }
    }
    if (counter) {
        counter->clear();
        QApplication::processEvents();
    }
    xlsx_check(workbook_close(book), path);
    QString reason;
    if (!staged.commit(&reason)) throw FileError(QStringLiteral("Sešit %1 nelze zapsat: %2").arg(path, reason));
}

QString export_grid_to_excel(QTableView* grid, QLabel* counter,
                             const std::function<void(const QString&)>& open, XlsxCells cells) {
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/morvel-export-XXXXXX.xlsx"));
    file.setAutoRemove(false);
    if (!file.open()) throw FileError(QStringLiteral("V dočasné složce nelze vytvořit sešit."));
    const QString path = file.fileName();
    file.close();
    write_grid_xlsx(*grid->model(), path, counter, cells);
    if (open)
        open(path);
    else
        shell_open(path);
    return path;
}

} // namespace morvel
