#pragma once
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>

class QLineEdit;

namespace morvel::ledger {

// A grid of the journal entry: lines 1..n and data columns 1..m addressed as on screen, every
// cell edited in place through its column's key filter, Enter moving to the next cell, "/" in
// the text column repeating the text of the line above, amounts drawn with two decimals.
class EntryGrid : public QTableWidget {
    Q_OBJECT
public:
    struct Column {
        enum class Kind { Text, Integer, Decimal };
        QString header;
        Kind kind;
        int max;          // characters (text), digits (integer), characters besides the minus (decimal)
        int decimals = 0; // decimal columns
        bool minus = false;
    };
    enum class Colouring { Plain, PostingSides };

    EntryGrid(const QString& name, int lines, const QList<Column>& columns, int text_column, int row_height,
              Colouring colouring, QWidget* parent = nullptr);

    int lines() const { return rowCount(); }
    int columns() const { return columnCount(); }
    QString cell(int line, int column) const;
    void setCell(int line, int column, const QString& text);
    int line() const { return currentRow() + 1; }
    int column() const { return currentColumn() + 1; }
    void goTo(int line, int column);
    const Column& columnDef(int column) const { return columns_[column - 1]; }
    int textColumn() const { return text_column_; }
    // The editor open on the current cell, if any.
    QLineEdit* activeEditor() const { return editor_; }
    // Enter: commits the cell being edited and moves on.
    void advance();

signals:
    // After a cell was changed by the user (not by setCell).
    void cellEdited(int line, int column);
    // After the current cell moved, by mouse or keys.
    void moved(int line, int column);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    friend class EntryGridDelegate;
    QList<Column> columns_;
    int text_column_;
    QPointer<QLineEdit> editor_;
};

} // namespace morvel::ledger
