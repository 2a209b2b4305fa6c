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
    int indexOf(const QString& name) const { return index_.value(name.toLower(), -1); }
    const QList<FieldDef>& fields() const { return fields_; }

private:
    QList<FieldDef> fields_;
    QHash<QString, int> index_;
};

// One row: values by column, blank as an invalid QVariant. The typed readers give what the
// suite's code expects of a blank field: 0, empty text, no date.
class Record {
public:
    Record() = default;
    Record(std::shared_ptr<const FieldList> fields, QVariantList values)
        : fields_(std::move(fields)), values_(std::move(values)) {}

    int count() const { return static_cast<int>(values_.size()); }
    bool isEmpty() const { return values_.isEmpty(); }
    QString name(int i) const { return fields_->at(i).name; }
    const FieldList& fields() const { return *fields_; }
    int indexOf(const QString& name) const { return fields_ ? fields_->indexOf(name) : -1; }
    bool contains(const QString& name) const { return indexOf(name) >= 0; }

    QVariant value(int i) const { return values_.value(i); }
    QVariant value(const QString& name) const;  // throws StoreError for an unknown column
    void setValue(const QString& name, const QVariant& value);
    void setValue(int i, const QVariant& value) { values_[i] = value; }
    const QVariantList& values() const { return values_; }

    bool isNull(const QString& name) const { return value(name).isNull(); }
    QString text(const QString& name) const { return value(name).toString(); }
    double number(const QString& name) const { return value(name).toDouble(); }
    int integer(const QString& name) const { return value(name).toInt(); }
    bool logical(const QString& name) const { return value(name).toBool(); }
    DateValue date(const QString& name) const;

private:
    std::shared_ptr<const FieldList> fields_;
    QVariantList values_;
};

} // namespace morvel::store
