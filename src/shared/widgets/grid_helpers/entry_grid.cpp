#include "shared/widgets/grid_helpers/entry_grid.h"

#include "shared/core/entry_grid_rules.h"
#include "shared/widgets/amount_display.h"
#include "shared/widgets/grid_helpers/column_widths.h"
#include "shared/widgets/key_filters.h"
#include "shared/widgets/keyboard_rules.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace morvel {

class EntryGridDelegate : public QStyledItemDelegate {
public:
    explicit EntryGridDelegate(EntryGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        const EntryGrid::Column& c = grid_->columnDef(index.column() + 1);
        const int minus = c.minus ? minus_first_only : minus_never;
        switch (c.kind) {
        case EntryGrid::Column::Kind::Text:
            attach_length_filter(editor, c.max);
            break;
        case EntryGrid::Column::Kind::Integer:
            attach_integer_filter(editor, minus, c.max);
            break;
        case EntryGrid::Column::Kind::Decimal:
        case EntryGrid::Column::Kind::Amount:
            attach_decimal_filter(editor, minus, c.max, c.decimals);
            break;
        }
        if (c.kind != EntryGrid::Column::Kind::Text) editor->setAlignment(Qt::AlignRight);
        editor->installEventFilter(const_cast<EntryGridDelegate*>(this));
        grid_->editor_ = editor;
        return editor;
    }

    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::FocusOut) {
            // Another window or a popup taking the keyboard for a moment is no leaving of the
            // cell: closed now, the cell would reopen with its text selected and the next key
            // would replace what was typed. The editor stays open and has the keys again when
            // the window is back.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
        }
        if (event->type() == QEvent::KeyPress) {
            const auto* press = static_cast<QKeyEvent*>(event);
            const int key = press->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                grid_->advance();
                return true;
            }
            const bool tab = (key == Qt::Key_Tab || key == Qt::Key_Backtab) && !(press->modifiers() & Qt::ControlModifier);
            if (tab && grid_->keys() == EntryGrid::Keys::OpenedByTyping) {
                // The cell commits and the grid is left, as from a closed cell.
                grid_->closeCell();
                grid_->focusNextPrevChild(key == Qt::Key_Tab && !(press->modifiers() & Qt::ShiftModifier));
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        const QString before = index.data(Qt::EditRole).toString();
        QStyledItemDelegate::setModelData(editor, model, index);
        if (index.data(Qt::EditRole).toString() != before)
            emit grid_->cellEdited(index.row() + 1, index.column() + 1);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const int line = index.row() + 1, column = index.column() + 1;
        const bool is_text = grid_->columnDef(column).kind == EntryGrid::Column::Kind::Text;
        option->displayAlignment = (is_text ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
        option->text = grid_->shownText(line, column);
        option->palette.setColor(QPalette::Text, grid_->textColour(line, column));
    }

private:
    EntryGrid* grid_;
};

EntryGrid::EntryGrid(const QString& name, int lines, const QList<Column>& columns, int text_column,
                     int row_height, QWidget* parent)
    : QTableWidget(lines, static_cast<int>(columns.size()), parent), columns_(columns),
      text_column_(text_column) {
    setObjectName(name);
    QStringList headers;
    for (const Column& c : columns)
        headers << c.header;
    setHorizontalHeaderLabels(headers);
    for (int c = 0; c < columns.size(); ++c)
        fit_column_to_chars(this, c, columns[c].max + (columns[c].minus ? 1 : 0));
    verticalHeader()->setDefaultSectionSize(row_height);
    verticalHeader()->setFixedWidth(34);
    // The amount and account columns before the text are what a line is made of: panels beside
    // the grid never push them out of view (a grid without a text column keeps all in view).
    int typed_width =
        verticalHeader()->minimumWidth() + 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < (text_column > 0 ? text_column - 1 : columns.size()); ++c)
        typed_width += columnWidth(c);
    setMinimumWidth(typed_width);
    setItemDelegate(new EntryGridDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setKeys(Keys::CellAlwaysOpen);
    setProperty(own_enter_property, true); // Enter moves by the entry's own rule, `advance`
}

void EntryGrid::setKeys(Keys keys) {
    keys_ = keys;
    const bool always_open = keys == Keys::CellAlwaysOpen;
    setEditTriggers(always_open ? QAbstractItemView::CurrentChanged | QAbstractItemView::AnyKeyPressed |
                                      QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                                : QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                                      QAbstractItemView::DoubleClicked);
    setTabKeyNavigation(always_open);
}

QString EntryGrid::cell(int line, int column) const {
    const QTableWidgetItem* it = item(line - 1, column - 1);
    return it ? it->text() : QString();
}

void EntryGrid::setCell(int line, int column, const QString& text) {
    // An editor left open on the cell (a picker took the keys for a moment) holds what was typed
    // before the program filled the cell: closed unsaved, so that moving on never writes it back.
    if (editor_ && state() == QAbstractItemView::EditingState && currentRow() == line - 1 &&
        currentColumn() == column - 1)
        closeEditor(editor_, QAbstractItemDelegate::NoHint);
    if (cell(line, column) == text) return;
    QTableWidgetItem* it = item(line - 1, column - 1);
    if (!it) {
        it = new QTableWidgetItem;
        setItem(line - 1, column - 1, it);
    }
    it->setText(text);
}

QString EntryGrid::shownText(int line, int column) const {
    const Column& c = columnDef(column);
    return c.kind == Column::Kind::Amount ? amount_display_text(cell(line, column), c.decimals)
                                          : cell(line, column);
}

QColor EntryGrid::textColour(int line, int column) const {
    // A cell that carries its own colour (a blocked one) keeps it.
    if (const QTableWidgetItem* it = item(line - 1, column - 1))
        if (const QVariant own = it->data(Qt::ForegroundRole); own.isValid())
            return own.value<QBrush>().color();
    const Column& c = columnDef(column);
    if (c.kind == Column::Kind::Amount && cell(line, column).trimmed().startsWith(QLatin1Char('-')))
        return Qt::red;
    return c.colour.isValid() ? c.colour : QColor(Qt::black);
}

void EntryGrid::goTo(int line, int column) {
    setCurrentCell(line - 1, column - 1);
    if (keys_ == Keys::OpenedByTyping) return;
    if (state() != QAbstractItemView::EditingState)
        edit(currentIndex());
    else if (editor_ && hasFocus())
        editor_->setFocus(); // an editor opened earlier takes what is typed now
}

void EntryGrid::closeCell() {
    if (!editor_ || state() != QAbstractItemView::EditingState) return;
    commitData(editor_);
    // The commit's checks may have refilled the cell and closed its editor already.
    if (editor_ && state() == QAbstractItemView::EditingState) closeEditor(editor_, QAbstractItemDelegate::NoHint);
}

void EntryGrid::advance() {
    closeCell();
    const GridCell next = next_cell({line(), column()}, lines(), columns());
    goTo(next.line, next.column);
}

void EntryGrid::editCurrent() {
    if (state() == QAbstractItemView::EditingState || !currentIndex().isValid()) return;
    edit(currentIndex());
    if (editor_ && state() == QAbstractItemView::EditingState) {
        editor_->deselect();
        editor_->end(false);
    }
}

void EntryGrid::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (keys_ == Keys::OpenedByTyping && (enter || event->key() == Qt::Key_F2) &&
        !(event->modifiers() & Qt::ControlModifier)) {
        editCurrent();
        return;
    }
    if (enter) {
        advance();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void EntryGrid::focusInEvent(QFocusEvent* event) {
    QTableWidget::focusInEvent(event);
    // Coming in by the keys opens the cell where typing starts: the first coming forward, the
    // last coming back; a grid whose cells open by typing keeps its current cell, none opened.
    // Otherwise a cell left open takes the keys.
    const bool by_tab = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    if (keys_ == Keys::OpenedByTyping && by_tab) {
        if (!currentIndex().isValid()) setCurrentCell(0, 0);
    } else if (event->reason() == Qt::TabFocusReason)
        goTo(1, 1);
    else if (event->reason() == Qt::BacktabFocusReason)
        goTo(lines(), columns());
    else if (state() == QAbstractItemView::EditingState && editor_)
        editor_->setFocus(event->reason());
}

void EntryGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableWidget::currentChanged(current, previous); // commits the cell being left first
    if (previous.isValid() && previous.column() + 1 == text_column_ && previous.row() > 0) {
        const QString left = cell(previous.row() + 1, text_column_);
        const QString replaced = slash_text(left, previous.row() + 1, cell(previous.row(), text_column_));
        if (replaced != left) {
            setCell(previous.row() + 1, text_column_, replaced);
            emit cellEdited(previous.row() + 1, text_column_);
        }
    }
    if (current.isValid()) emit moved(current.row() + 1, current.column() + 1);
}

} // namespace morvel
