#include "service/windows/table_tools/query_result_model.h"

#include "platform/store/table_model.h"

namespace morvel::service {

void QueryResultModel::reset(QStringList columns, QList<QVariantList> rows, QList<qint64> row_ids) {
    beginResetModel();
    columns_ = std::move(columns);
    rows_ = std::move(rows);
    row_ids_ = std::move(row_ids);
    endResetModel();
}

QVariant QueryResultModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size() || index.column() >= columns_.size()) return {};
    const QVariant& value = rows_[index.row()].value(index.column());
    if (role == Qt::EditRole) return value;
    if (role == Qt::DisplayRole) return store::TableModel::defaultText(value);
    if (role == Qt::TextAlignmentRole && (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Int ||
                                          value.typeId() == QMetaType::LongLong))
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant QueryResultModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    return columns_.value(section);
}

Qt::ItemFlags QueryResultModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (editable()) f |= Qt::ItemIsEditable;
    return f;
}

bool QueryResultModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !editable() || !index.isValid()) return false;
    if (!writer_(row_ids_[index.row()], columns_[index.column()], value)) return false;
    rows_[index.row()][index.column()] = value;
    emit dataChanged(index, index);
    return true;
}

} // namespace morvel::service
