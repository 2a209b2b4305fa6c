#pragma once
#include <QColor>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>

namespace morvel {

// A grid typed cell by cell: lines 1..n and data columns 1..m addressed as on screen, every
// cell edited in place through its column's key filter, Enter moving to the next cell, "/" in
// the text column repeating the text of the line above.
//
// How the keys reach the cells (`Keys`): by default the current cell is always open and Tab walks
// the cells too, leaving the grid past its last one. As the kit's other grids, a grid may rather
// open a cell only by typing into it (what is typed replaces what it held), by F2 or by Enter
// (the caret after the text, to amend it); the arrows then move among cells whose editors are
// closed, Enter in an open cell commits it and moves to the next one, and Tab and Shift+Tab leave
// the grid for the window's next or previous control.
class EntryGrid : public QTableWidget {
    Q_OBJECT
public:
    struct Column {
        // An amount is a decimal drawn as a user reads it ("1 250,00") and red below zero.
        enum class Kind { Text, Integer, Decimal, Amount };
        QString header;
        Kind kind;
        int max;          // characters (text), digits (integer), characters besides the minus (decimal)
        int decimals = 0; // decimal and amount columns
        bool minus = false;
        QColor colour = {}; // of its cells' text; none: black
    };

    // A text_column of 0: no column repeats the line above.
    EntryGrid(const QString& name, int lines, const QList<Column>& columns, int text_column, int row_height,
              QWidget* parent = nullptr);

    enum class Keys { CellAlwaysOpen, OpenedByTyping };
    void setKeys(Keys keys);
    Keys keys() const { return keys_; }

    int lines() const { return rowCount(); }
    int columns() const { return columnCount(); }
    QString cell(int line, int column) const;
    void setCell(int line, int column, const QString& text);
    int line() const { return currentRow() + 1; }
    int column() const { return currentColumn() + 1; }
    // Makes the cell current; a grid whose cell is always open opens it.
    void goTo(int line, int column);
    const Column& columnDef(int column) const { return columns_[column - 1]; }
    int textColumn() const { return text_column_; }
    // How a cell is drawn; the cell itself keeps what was typed.
    QString shownText(int line, int column) const;
    QColor textColour(int line, int column) const;
    // The editor open on the current cell, if any.
    QLineEdit* activeEditor() const { return editor_; }
    // Enter: commits the cell being edited and moves on.
    void advance();
    // Opens the current cell to amend what it holds, the caret after its text.
    void editCurrent();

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
    // Commits the cell being edited and closes its editor.
    void closeCell();
    QList<Column> columns_;
    int text_column_;
    QPointer<QLineEdit> editor_;
    Keys keys_ = Keys::CellAlwaysOpen;
};

} // namespace morvel
