#pragma once
#include "platform/store/table_cursor.h"

#include <QAbstractTableModel>
#include <functional>

namespace morvel::store {

// A grid model names the stored columns behind its rows in this property (a QStringList), so a
// heading that is only a column's stored name can be told from a label.
inline constexpr char table_columns_property[] = "tableColumns";

// A grid model over a table cursor. Rows are read only when the view asks for them, so a grid
// over a journal of hundreds of thousands of rows opens at once.
class TableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString field;
        QString label;
        // Turns a stored value into the text the grid shows; empty means the default.
        std::function<QString(const QVariant&)> format{};
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    };

    explicit TableModel(TableCursor& cursor, QObject* parent = nullptr);
    // Columns in this order; by default every field with its name as the heading.
    void setColumns(QList<Column> columns);
    const QList<Column>& columns() const { return columns_; }
    TableCursor& cursor() const { return *cursor_; }

    // Re-reads the rows (after a change or another program's write); the current row stays current.
    void reload();
    // Walks the rows in the order of another index; the current row stays current.
    void setIndex(const QString& indexName);
    int rowOfBookmark(qint64 bookmark) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The default texts: dates "d.m.yyyy" (a date before 1.1.1900 shows empty), logical "Ano"/"Ne",
    // numbers as amounts "1 234,50".
    static QString defaultText(const QVariant& value);

private:
    TableCursor* cursor_;
    QList<Column> columns_;
    QList<int> fieldIndex_;
};

} // namespace morvel::store
