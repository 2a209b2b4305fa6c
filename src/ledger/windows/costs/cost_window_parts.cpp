#include "ledger/windows/costs/cost_window_parts.h"

#include "shared/widgets/key_filters.h"
#include "shared/widgets/print_preview_window.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace morvel::ledger {

namespace {

class CellDelegate : public QStyledItemDelegate {
public:
    CellDelegate(QList<int> lengths, QList<int> digit_columns, QObject* parent)
        : QStyledItemDelegate(parent), lengths_(std::move(lengths)), digits_(std::move(digit_columns)) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        auto* edit = new QLineEdit(parent);
        const int length = lengths_.value(index.column(), lengths_.isEmpty() ? 3 : lengths_.last());
        edit->setMaxLength(length);
        if (digits_.contains(index.column())) attach_integer_filter(edit, 2, length);
        return edit;
    }

private:
    QList<int> lengths_, digits_;
};

} // namespace

QTableWidget* settings_grid(QWidget* parent, const QString& name, int rows, const QStringList& column_titles,
                            const QStringList& row_titles, const QList<int>& lengths, const QList<int>& digit_columns) {
    auto* grid = new QTableWidget(rows, int(column_titles.size()), parent);
    grid->setObjectName(name);
    grid->setHorizontalHeaderLabels(column_titles);
    grid->setVerticalHeaderLabels(row_titles);
    grid->setItemDelegate(new CellDelegate(lengths, digit_columns, grid));
    grid->verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    grid->setTabKeyNavigation(false);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < grid->columnCount(); ++c) grid->setItem(r, c, new QTableWidgetItem);
    return grid;
}

QString cell_text(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

void set_cell_text(QTableWidget* grid, int row, int column, const QString& text) {
    if (!grid->item(row, column)) grid->setItem(row, column, new QTableWidgetItem);
    grid->item(row, column)->setText(text);
}

QStringList grid_texts(const QTableWidget* grid) {
    QStringList texts;
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c) texts << cell_text(grid, r, c);
    return texts;
}

void set_grid_texts(QTableWidget* grid, const QStringList& texts) {
    const int columns = grid->columnCount();
    for (int i = 0; i < texts.size() && i < grid->rowCount() * columns; ++i)
        set_cell_text(grid, i / columns, i % columns, texts[i].trimmed());
}

QLineEdit* digits_edit(QWidget* parent, const QString& name, int digits, const QString& label) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setAccessibleName(label);
    edit->setMaxLength(digits);
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * (digits + 2) + 12);
    attach_integer_filter(edit, 2, digits);
    return edit;
}

void preview_cost_print(QWidget* parent, const report::Report& report, report::DataSources sources,
                        const QString& parent_form) {
    auto* preview = new PrintPreviewWindow(QCoreApplication::applicationDirPath(), parent);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->setWindowFlag(Qt::Window, true);
    preview->preview(report, std::move(sources), parent_form);
}

} // namespace morvel::ledger
