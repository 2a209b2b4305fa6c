#include "platform/store/table_model.h"

#include "platform/grouped_number.h"

namespace morvel::store {

TableModel::TableModel(TableCursor& cursor, QObject* parent) : QAbstractTableModel(parent), cursor_(&cursor) {
    QList<Column> all;
    QStringList stored;
    for (const FieldDef& f : cursor.def().fields) {
        stored << f.name;
        const bool numeric = f.type == FieldType::Number || f.type == FieldType::Money || f.type == FieldType::SmallInt ||
                             f.type == FieldType::Integer || f.type == FieldType::AutoInc;
        all << Column{f.name, f.name, {}, numeric ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter};
    }
    setColumns(all);
    setProperty(table_columns_property, stored);
}

void TableModel::setColumns(QList<Column> columns) {
    beginResetModel();
    columns_ = std::move(columns);
    fieldIndex_.clear();
    for (const Column& c : columns_) fieldIndex_ << cursor_->def().fieldIndex(c.field);
    endResetModel();
}

void TableModel::reload() {
    beginResetModel();
    cursor_->refresh();
    endResetModel();
}

void TableModel::setIndex(const QString& indexName) {
    beginResetModel();
    cursor_->setIndex(indexName);
    endResetModel();
}

int TableModel::rowOfBookmark(qint64 bookmark) const {
    const qint64 current = cursor_->bookmark();
    const int pos = cursor_->position();
    if (!cursor_->gotoBookmark(bookmark)) return -1;
    const int row = cursor_->position();
    if (current) cursor_->gotoBookmark(current);
    else cursor_->moveTo(pos);
    return row;
}

int TableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cursor_->recordCount(); }

int TableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : static_cast<int>(columns_.size()); }

QString TableModel::defaultText(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QDate: {
        const QDate d = value.toDate();
        return d < QDate(1900, 1, 1) ? QString() : d.toString(QStringLiteral("d.M.yyyy"));
    }
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        return dt.date() < QDate(1900, 1, 1) ? QString() : dt.toString(QStringLiteral("d.M.yyyy H:mm:ss"));
    }
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("Ano") : QStringLiteral("Ne");
    case QMetaType::Double:
        return grouped_number(QString::number(value.toDouble(), 'f', 2));
    default: return value.toString();
    }
}

QVariant TableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.column() >= columns_.size()) return QVariant();
    const Column& column = columns_[index.column()];
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(column.alignment);
    if (role != Qt::DisplayRole && role != Qt::EditRole) return QVariant();
    const int field = fieldIndex_[index.column()];
    if (field < 0) return QVariant();
    const QVariant value = cursor_->recordAt(index.row()).value(field);
    if (role == Qt::EditRole) return value;
    return column.format ? column.format(value) : defaultText(value);
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return QVariant();
    if (orientation == Qt::Vertical) return section + 1;
    return section < columns_.size() ? QVariant(columns_[section].label) : QVariant();
}

} // namespace morvel::store
