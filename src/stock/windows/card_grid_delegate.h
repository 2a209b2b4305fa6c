#pragma once
#include "shared/widgets/striped_rows.h"

#include <functional>

namespace morvel::stock {

// Striped rows, and a row the predicate marks written in red (cards below zero).
class RedRowDelegate : public StripedRowDelegate {
    Q_OBJECT
public:
    RedRowDelegate(QAbstractItemView* grid, std::function<bool(int row)> red);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QAbstractItemView* grid_;
    std::function<bool(int row)> red_;
};

} // namespace morvel::stock
