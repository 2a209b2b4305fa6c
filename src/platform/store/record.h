#pragma once
#include "platform/date_value.h"
#include "platform/store/field_def.h"

#include <QHash>
#include <QVariant>
#include <memory>

namespace morvel::store {

// The columns of a result or table with a case-insensitive lookup by name.
class FieldList {
public:
    FieldList() = default;
    explicit FieldList(QList<FieldDef> fields);
    int size() const { return static_cast<int>(fields_.size()); }
    const FieldDef& at(int i) const { return fields_[i]; }
    int indexOf(const QString& name) const;
    const QList<FieldDef>& fields() const { return fields_; }

private:
    QList<FieldDef> fields_;
    QHash<QString, int> index_;  // by lower-case name
    QHash<QString, int> exact_;  // by the name as the table spells it: found without a lower-case copy
};

class RowCells;

// One row: values by column, blank as an invalid QVariant. The typed readers give what the
// suite's code expects of a blank field: 0, empty text, no date.
// A row read by a cursor keeps its values in the block it was read with until one is changed.
class Record {
public:
    Record() = default;
    Record(std::shared_ptr<const FieldList> fields, QVariantList values)
        : fields_(std::move(fields)), values_(std::move(values)) {}
    Record(std::shared_ptr<const FieldList> fields, std::shared_ptr<const RowCells> block, int row)
        : fields_(std::move(fields)), block_(std::move(block)), row_(row) {}

    int count() const { return block_ ? fields_->size() : static_cast<int>(values_.size()); }
    bool isEmpty() const { return count() == 0; }
    QString name(int i) const { return fields_->at(i).name; }
    const FieldList& fields() const { return *fields_; }
    int indexOf(const QString& name) const { return fields_ ? fields_->indexOf(name) : -1; }
    bool contains(const QString& name) const { return indexOf(name) >= 0; }

    QVariant value(int i) const;
    QVariant value(const QString& name) const;  // throws StoreError for an unknown column
    void setValue(const QString& name, const QVariant& value);
    void setValue(int i, const QVariant& value) {
        unpack();
        values_[i] = value;
    }
    const QVariantList& values() const {
        unpack();
        return values_;
    }

    bool isNull(const QString& name) const { return value(name).isNull(); }
    QString text(const QString& name) const { return value(name).toString(); }
    double number(const QString& name) const { return value(name).toDouble(); }
    int integer(const QString& name) const { return value(name).toInt(); }
    bool logical(const QString& name) const { return value(name).toBool(); }
    DateValue date(const QString& name) const { return date_of(value(name)); }
    // A stored value read as a date, as date() reads a column: none when it holds none.
    static DateValue date_of(const QVariant& v);

private:
    void unpack() const;  // the block's values into `values_`, before one is changed or all are asked for

    std::shared_ptr<const FieldList> fields_;
    mutable QVariantList values_;
    mutable std::shared_ptr<const RowCells> block_;  // while set, the values are there, not in `values_`
    int row_ = 0;
};

} // namespace morvel::store
