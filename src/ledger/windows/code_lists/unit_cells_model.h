#pragma once
#include "platform/store/table_model.h"

#include <functional>

namespace morvel::ledger {

// The units grid lets a cell be changed in place. A number must be a whole number other than 0
// and a name must not be blank, as in the detail; `write` stores an accepted value.
class UnitCellsModel : public store::TableModel {
    Q_OBJECT
public:
    using Write = std::function<bool(int row, const QString& field, const QVariant& value)>;
    using Refuse = std::function<void(const QString& message)>;
    UnitCellsModel(store::TableCursor& cursor, Write write, Refuse refuse, QObject* parent = nullptr);

    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    Write write_;
    Refuse refuse_;
};

} // namespace morvel::ledger
