/*
 * Reads a query's rows into memory and shows them in a read-only table view. showRows merges the
 * captions into the field names, copies the rows and resets the inner model, which then answers
 * the view on size, text and alignment. The query is used only during that call, so the caller may
 * drop it afterwards.
 */
#include "payroll/windows/netpay/rows_grid.h"

#include "platform/store/query.h"
#include "platform/store/table_model.h"
#include "shared/core/text_format.h"
#include "shared/widgets/grid_helpers/column_widths.h"
#include "shared/widgets/striped_rows.h"

#include <QAbstractTableModel>
#include <QHeaderView>

namespace morvel::payroll {

class RowsGrid::Model : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void reset(QStringList headers, QList<QVariantList> rows) {
        beginResetModel();
        headers_ = std::move(headers);
        rows_ = std::move(rows);
        endResetModel();
    }
    // Leaves headers_ alone, so an emptied grid still shows the columns of its last query.
    void clearRows() {
        beginResetModel();
        rows_.clear();
        endResetModel();
    }
    // The table is flat: a valid parent means a cell, and a cell has no children.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_.size(); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : headers_.size(); }
    // QList::value yields a default value when out of range, so a row or column that does not
    // exist gives an invalid QVariant.
    QVariant value(int row, int column) const { return rows_.value(row).value(column); }

    QVariant data(const QModelIndex& index, int role) const override {
        const QVariant v = value(index.row(), index.column());
        // Only doubles count as amounts: 1234.5 shows as "1 234,50", while an integer such as
        // 12345 stays "12345", though it is right-aligned too.
        const bool amount = v.typeId() == QMetaType::Double;
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue((amount || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int
                                            ? Qt::AlignRight
                                            : Qt::AlignLeft) |
                                       Qt::AlignVCenter);
        if (role != Qt::DisplayRole) return {};
        if (v.isNull()) return {};
        return amount ? format_grouped(v.toDouble()) : v.toString();
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (o == Qt::Horizontal && role == Qt::DisplayRole) return headers_.value(section);
        return {};
    }

private:
    QStringList headers_;
    QList<QVariantList> rows_;
};

RowsGrid::RowsGrid(const QString& name, QWidget* parent) : QTableView(parent), model_(new Model(this)) {
    setObjectName(name);
    setModel(model_);
    setItemDelegate(new StripedRowDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
}

void RowsGrid::showRows(store::Query& query, const QStringList& captions) {
    QStringList headers = query.columnNames();
    // Stops at the shorter list, so spare captions are ignored and columns past the last caption
    // keep their field names.
    for (int i = 0; i < headers.size() && i < captions.size(); ++i)
        if (!captions[i].isEmpty()) headers[i] = captions[i];
    QList<QVariantList> rows;
    while (query.next()) {
        QVariantList row;
        for (int i = 0; i < headers.size(); ++i) row << query.value(i);
        rows << row;
    }
    // The model keeps the real field names here, since headers may hold captions by now.
    model_->setProperty(store::table_columns_property, query.columnNames());
    model_->reset(headers, std::move(rows));
    fit_columns_to_fields(this);
}

void RowsGrid::clearRows() { model_->clearRows(); }

int RowsGrid::rowCount() const { return model_->rowCount(); }

QVariant RowsGrid::cell(int row, int column) const { return model_->value(row, column); }

} // namespace morvel::payroll
