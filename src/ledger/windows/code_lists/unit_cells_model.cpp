#include "ledger/windows/code_lists/unit_cells_model.h"

#include "ledger/core/code_lists/calculation_units.h"
#include "shared/core/text_format.h"

namespace morvel::ledger {

UnitCellsModel::UnitCellsModel(store::TableCursor& cursor, Write write, Refuse refuse, QObject* parent)
    : store::TableModel(cursor, parent), write_(std::move(write)), refuse_(std::move(refuse)) {}

Qt::ItemFlags UnitCellsModel::flags(const QModelIndex& index) const {
    return store::TableModel::flags(index) | Qt::ItemIsEditable;
}

bool UnitCellsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid()) return false;
    const QString field = columns().value(index.column()).field;
    const bool number = field.compare(QLatin1String("Cislo"), Qt::CaseInsensitive) == 0;
    const QString typed = value.toString();
    const QString fault = number ? unit_number_fault(typed) : unit_text_fault(typed);
    if (!fault.isEmpty()) {
        refuse_(fault);
        return false;
    }
    return write_(index.row(), field,
                  number ? QVariant(str_to_int_or_zero(typed.trimmed())) : QVariant(typed));
}

} // namespace morvel::ledger
