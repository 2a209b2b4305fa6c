#pragma once
#include "platform/store/field_def.h"

#include <QVariantList>

namespace morvel::store {

// The SQL pieces of a cursor's order and selection. A text field of a case-insensitive index
// compares with CS_CI, every other field as stored, exactly as the index itself was built, so
// that SQLite walks the index instead of sorting every key.
class CursorOrder {
public:
    CursorOrder() = default;
    CursorOrder(const TableDef& def, const IndexDef& index);

    const IndexDef& index() const { return index_; }
    bool involves(const QString& field) const;  // the order depends on `field`

    // "ORDER BY" terms, ending with the row number so that ties keep the order of writing.
    QString orderBy() const;
    // "(a, b)" over the first `count` fields, each with the collation it is ordered by.
    QString keyTuple(int count) const;
    // " WHERE ..." for the range on the leading fields and a filter; empty when there is none.
    QString where(const QVariantList& from, const QVariantList& to, const QString& filter,
                  const QVariantList& filterParams, QVariantList& params) const;

private:
    IndexDef index_;
    QStringList columns_;  // each field as it is ordered by
};

} // namespace morvel::store
