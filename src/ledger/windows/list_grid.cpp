#include "ledger/windows/list_grid.h"

#include "shared/widgets/striped_rows.h"

#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>

namespace morvel::ledger {

class ListGrid::Model : public QAbstractTableModel {
public:
    explicit Model(QStringList headers, QObject* parent) : QAbstractTableModel(parent), headers_(std::move(headers)) {}

    void set(QList<QStringList> rows, QList<bool> right) {
        beginResetModel();
        rows_ = std::move(rows);
        right_ = std::move(right);
        colours_.clear();
        endResetModel();
    }
    void headers(QStringList headers) {
        beginResetModel();
        headers_ = std::move(headers);
        endResetModel();
    }
    void colour(int row, const QColor& c) {
        colours_[row] = c;
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    }
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows_.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(headers_.size()); }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        if (role == Qt::DisplayRole) return rows_[index.row()].value(index.column());
        if (role == Qt::TextAlignmentRole && right_.value(index.column()))
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        if (role == Qt::ForegroundRole && colours_.contains(index.row())) return colours_.value(index.row());
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole) return headers_.value(section);
        return QAbstractTableModel::headerData(section, orientation, role);
    }

private:
    QStringList headers_;
    QList<QStringList> rows_;
    QList<bool> right_;
    QHash<int, QColor> colours_;
};

ListGrid::ListGrid(const QString& name, const QStringList& headers, QWidget* parent)
    : QTableView(parent), model_(new Model(headers, this)) {
    setObjectName(name);
    setModel(model_);
    setItemDelegate(new StripedRowDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { emit rowChanged(current.isValid() ? current.row() : -1); });
    connect(this, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { emit rowActivated(i.row()); });
}

void ListGrid::setRows(QList<QStringList> rows, const QList<bool>& right) {
    model_->set(std::move(rows), right);
    resizeColumnsToContents();
    if (model_->rowCount() > 0) goToRow(0);
    else emit rowChanged(-1);
}

void ListGrid::setHeaders(const QStringList& headers) {
    model_->headers(headers);
}

void ListGrid::setRowColour(int row, const QColor& colour) {
    model_->colour(row, colour);
}

int ListGrid::rowCount() const {
    return model_->rowCount();
}

int ListGrid::currentRowIndex() const {
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

void ListGrid::goToRow(int row) {
    if (row < 0 || row >= model_->rowCount()) return;
    setCurrentIndex(model_->index(row, 0));
    scrollTo(model_->index(row, 0));
}

void ListGrid::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentRowIndex() >= 0) {
        emit rowActivated(currentRowIndex());
        return;
    }
    QTableView::keyPressEvent(event);
}

} // namespace morvel::ledger
