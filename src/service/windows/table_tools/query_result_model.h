#pragma once
#include <QAbstractTableModel>
#include <QVariant>

#include <functional>

namespace morvel::service {

// The rows of one statement as the table browser shows them, read whole. Rows that came with
// their row number may be changed in place: a cell written goes to `write_cell` first and is
// shown only when that succeeded.
class QueryResultModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using CellWriter = std::function<bool(qint64 row_id, const QString& column, const QVariant& value)>;

    explicit QueryResultModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    void reset(QStringList columns, QList<QVariantList> rows, QList<qint64> row_ids = {});
    void clear() { reset({}, {}); }
    // Cells may be edited while a writer is set and the rows carry their row numbers.
    void set_cell_writer(CellWriter writer) { writer_ = std::move(writer); }
    bool editable() const { return writer_ && !row_ids_.isEmpty() && row_ids_.size() == rows_.size(); }
    qint64 row_id(int row) const { return row < row_ids_.size() ? row_ids_[row] : 0; }
    const QStringList& columns() const { return columns_; }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows_.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(columns_.size()); }
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    QStringList columns_;
    QList<QVariantList> rows_;
    QList<qint64> row_ids_;
    CellWriter writer_;
};

} // namespace morvel::service
