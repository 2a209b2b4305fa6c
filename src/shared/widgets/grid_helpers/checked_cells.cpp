#include "shared/widgets/grid_helpers/checked_cells.h"

#include "shared/core/user_dialogs.h"
#include "shared/widgets/field_caption.h"
#include "shared/widgets/kv_edit.h"

#include <QAbstractItemView>
#include <QPersistentModelIndex>
#include <QTimer>

namespace morvel {

namespace {

// The cell's editor types by its column's kind; the delegate checks what it holds.
class CellEdit : public TkvEdit {
public:
    explicit CellEdit(QWidget* parent) : TkvEdit(parent) { setSwitchAmong(SwitchAmong::saNone); }

protected:
    ExitCheck exitCheck(const QString& text) const override { return {text, {}, false}; }
};

} // namespace

CheckedCellDelegate::CheckedCellDelegate(QAbstractItemView* grid, QList<CellRule> rules)
    : StripedRowDelegate(grid), grid_(grid), rules_(std::move(rules)) {}

QWidget* CheckedCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const {
    const CellRule r = rule(index.column());
    auto* edit = new CellEdit(parent);
    edit->setFrame(false);
    edit->setEditType(r.choices.isEmpty() ? r.kind : EditType::etString);
    if (r.length > 0) edit->setMaxLength(r.length);
    editor_ = edit;
    return edit;
}

void CheckedCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    auto* edit = qobject_cast<QLineEdit*>(editor);
    if (!edit) return StripedRowDelegate::setModelData(editor, model, index);
    const ExitCheck check = check_cell(rule(index.column()), edit->text(), QDateTime::currentDateTime());
    if (check.keep_focus) return refuse(index, edit->text(), check.message);
    model->setData(index, check.text, Qt::EditRole);
}

void CheckedCellDelegate::refuse(const QModelIndex& index, const QString& typed, const QString& message) const {
    const QString column = index.model()->headerData(index.column(), Qt::Horizontal).toString().trimmed();
    const QString told = named_message(column, message);
    // The editor is being closed and the grid may be moving on: the word and the cell come after.
    const QPersistentModelIndex cell(index);
    QTimer::singleShot(0, grid_, [this, cell, typed, told] {
        inform_user(told);
        if (!cell.isValid()) return;
        grid_->setCurrentIndex(cell);
        grid_->setFocus();
        grid_->edit(cell);
        if (editor_) {
            editor_->setText(typed);
            editor_->deselect();
        }
    });
}

} // namespace morvel
