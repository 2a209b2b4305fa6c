#include "platform/store/record.h"

#include "platform/store/store_error.h"

namespace morvel::store {

FieldList::FieldList(QList<FieldDef> fields) : fields_(std::move(fields)) {
    for (int i = 0; i < fields_.size(); ++i) {
        const QString key = fields_[i].name.toLower();
        if (!index_.contains(key)) index_.insert(key, i);
    }
}

namespace {
[[noreturn]] void unknown_column(const QString& name) {
    throw StoreError(StoreError::Kind::BadStatement, QStringLiteral("Pole %1 neexistuje.").arg(name));
}
} // namespace

QVariant Record::value(const QString& name) const {
    const int i = indexOf(name);
    if (i < 0) unknown_column(name);
    return values_[i];
}

void Record::setValue(const QString& name, const QVariant& value) {
    const int i = indexOf(name);
    if (i < 0) unknown_column(name);
    values_[i] = value;
}

DateValue Record::date(const QString& name) const {
    const QVariant v = value(name);
    switch (v.typeId()) {
    case QMetaType::QDate: return DateValue::fromDate(v.toDate());
    case QMetaType::QDateTime: return DateValue::fromDateTime(v.toDateTime());
    case QMetaType::QTime: return DateValue::fromTime(v.toTime());
    case QMetaType::QString: return DateValue::fromIso(v.toString());
    default: return DateValue();
    }
}

} // namespace morvel::store
