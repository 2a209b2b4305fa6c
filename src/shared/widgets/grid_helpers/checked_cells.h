#pragma once
#include "shared/core/typed_entry.h"
#include "shared/widgets/striped_rows.h"

#include <QList>
#include <QPointer>

class QLineEdit;

namespace morvel {

// The cells of a data grid typed by their columns' rules (typed_entry.h): what a rule refuses
// is never written into the cell; the user is told, naming the column, and the cell opens again
// with the text as typed. Columns past the rules take any text. Rows draw striped.
class CheckedCellDelegate : public StripedRowDelegate {
    Q_OBJECT
public:
    CheckedCellDelegate(QAbstractItemView* grid, QList<CellRule> rules);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    CellRule rule(int column) const { return column < rules_.size() ? rules_[column] : CellRule{}; }
    void refuse(const QModelIndex& index, const QString& typed, const QString& message) const;

    QAbstractItemView* grid_;
    QList<CellRule> rules_;
    mutable QPointer<QLineEdit> editor_;  // the one open last
};

} // namespace morvel
