#pragma once
#include "platform/store/cursor_order.h"
#include "platform/store/database.h"
#include "platform/store/record.h"
#include "platform/store/row_blocks.h"

#include <QSet>
#include <vector>

namespace morvel::store {

// A table walked in the order of one of its named indexes, the way data-entry windows and
// long runs use tables: ranges on the leading index fields, a filter, locate, bookmarks,
// append / edit / post / delete. It holds the keys of its rows and reads rows on demand, so a
// grid over hundreds of thousands of rows opens at once and the record count is free.
// Keys are read when first needed after the order, range or filter changed, so setting up a
// cursor reads them once; a post places the one row it wrote without reading the keys again.
class TableCursor {
public:
    enum class State { Browse, Insert, Edit };

    TableCursor(Database& db, const QString& table);

    const TableDef& def() const { return def_; }
    QString tableName() const { return table_; }
    Database& database() const { return *db_; }

    // Order: a named index of the table, also one added since the cursor opened; empty for the
    // order of writing (row number).
    void setIndex(const QString& indexName);
    QString indexName() const { return order_.index().name; }
    QStringList indexFields() const { return order_.index().fields; }
    // Order by these fields without a named index, as a query's ORDER BY would (lists sorted
    // by a column the table has no index on).
    void setOrder(const QStringList& fields);
    // Rows whose leading index fields lie between from and to, both included.
    void setRange(const QVariantList& from, const QVariantList& to);
    void clearRange();
    // A condition over the table's columns; values typed by users go in `params`, never into the text.
    void setFilter(const QString& condition, const QVariantList& params = {});
    void clearFilter();

    // Re-reads which rows belong to the cursor (other programs may have written); the current
    // row stays current when it still belongs.
    void refresh();

    int recordCount() const { return static_cast<int>(keys().size()); }
    bool isEmpty() const { return keys().empty(); }
    int position() const;  // -1 when empty
    bool eof() const;
    bool bof() const;
    bool first();
    bool last();
    bool next();
    bool prior();
    bool moveTo(int position);

    qint64 bookmark() const;  // row id of the current row; 0 when none
    bool gotoBookmark(qint64 rowId);
    // Moves to the first row (in cursor order) whose fields equal the values.
    bool locate(const QStringList& fields, const QVariantList& values, bool caseInsensitive = false,
                bool partialKey = false);
    // Moves to the first row whose leading index fields are >= the key (nearest match).
    bool findNearest(const QVariantList& key);

    Record record() const;  // the current row, or the row being edited
    QVariant value(const QString& field) const { return record().value(field); }
    Record recordAt(int position) const;

    State state() const { return state_; }
    void append();
    void edit();
    void setValue(const QString& field, const QVariant& value);
    void post();
    void cancel();
    void remove();

private:
    enum class Landing { First, Current };
    void reorder(const IndexDef& index);
    void invalidate(Landing landing);
    const std::vector<qint64>& keys() const;
    void loadKeys() const;
    void setPosition(int position) const;
    int indexOfKey(qint64 rowId) const;  // -1 when not among the keys
    void fetchBlock(int first) const;
    bool belongs(qint64 rowId) const;
    bool sortsBefore(qint64 rowId, qint64 other) const;
    // Puts a row just written where the order says, or leaves it out when it no longer belongs.
    void place(qint64 rowId, int oldIndex, bool orderMayChange, bool membershipMayChange);
    QString where(QVariantList& params) const;

    Database* db_;
    QString table_;
    QString quoted_;
    TableDef def_;
    std::shared_ptr<const FieldList> fields_;
    CursorOrder order_;
    QVariantList rangeFrom_, rangeTo_;
    QString filter_;
    QVariantList filterParams_;
    QString fetchSql_;

    // What is read on demand; reading does not change what the cursor shows, hence mutable.
    mutable std::vector<qint64> keys_;
    mutable bool keysStale_ = true;
    mutable Landing landing_ = Landing::First;
    mutable qint64 landingRow_ = 0;
    mutable int pos_ = -1;
    mutable bool eof_ = true;
    mutable bool bof_ = true;
    mutable RowBlocks rows_;

    State state_ = State::Browse;
    Record editing_;
    QSet<int> changed_;
};

} // namespace morvel::store
