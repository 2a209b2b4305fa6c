#include "platform/store/record.h"

#include "platform/store/row_cells.h"
#include "platform/store/store_error.h"

namespace morvel::store {

FieldList::FieldList(QList<FieldDef> fields) : fields_(std::move(fields)) {
    for (int i = 0; i < fields_.size(); ++i) {
        const QString key = fields_[i].name.toLower();
        if (!index_.contains(key)) index_.insert(key, i);
    }
    // A spelling finds the first column of its name in any case, as the lower-case lookup does.
    for (const FieldDef& f : std::as_const(fields_))
        if (!exact_.contains(f.name)) exact_.insert(f.name, index_.value(f.name.toLower()));
}

int FieldList::indexOf(const QString& name) const {
    const auto exact = exact_.constFind(name);
    return exact != exact_.constEnd() ? *exact : index_.value(name.toLower(), -1);
}

namespace {
[[noreturn]] void unknown_column(const QString& name) {
    throw StoreError(StoreError::Kind::BadStatement, QStringLiteral("Pole %1 neexistuje.").arg(name));
}
} // namespace

void Record::unpack() const {
    if (!block_) return;
    QVariantList values;
    values.reserve(fields_->size());
    for (int i = 0; i < fields_->size(); ++i) values << block_->value(row_, i);
    values_ = std::move(values);
    block_.reset();
}

QVariant Record::value(int i) const {
    if (block_) return i >= 0 && i < fields_->size() ? block_->value(row_, i) : QVariant();
    return values_.value(i);
}

QVariant Record::value(const QString& name) const {
    const int i = indexOf(name);
    if (i < 0) unknown_column(name);
    return block_ ? block_->value(row_, i) : values_[i];
}

void Record::setValue(const QString& name, const QVariant& value) {
    const int i = indexOf(name);
    if (i < 0) unknown_column(name);
    unpack();
    values_[i] = value;
}

DateValue Record::date_of(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::QDate: return DateValue::fromDate(v.toDate());
    case QMetaType::QDateTime: return DateValue::fromDateTime(v.toDateTime());
    case QMetaType::QTime: return DateValue::fromTime(v.toTime());
    case QMetaType::QString: return DateValue::fromIso(v.toString());
    default: return DateValue();
    }
}

} // namespace morvel::store
