#include "platform/store/sql_value.h"

#include "platform/store/store_error.h"

#include <sqlite3.h>

namespace morvel::store {

namespace {

void bind_text(sqlite3_stmt* stmt, int index, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(stmt, index, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

QString date_value_text(const DateValue& d) {
    if (d.isNull()) return QString();
    if (d.serial() < 1.0) return d.toIsoTime();
    return d.serial() == static_cast<double>(d.days()) ? d.toIsoDate() : d.toIsoDateTime();
}

QString column_text(sqlite3_stmt* stmt, int column) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return QString::fromUtf8(p, sqlite3_column_bytes(stmt, column));
}

} // namespace

void bind_value(sqlite3_stmt* stmt, int index, const QVariant& value) {
    if (!value.isValid() || value.isNull()) {
        sqlite3_bind_null(stmt, index);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Bool: sqlite3_bind_int(stmt, index, value.toBool() ? 1 : 0); return;
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: sqlite3_bind_int64(stmt, index, value.toLongLong()); return;
    case QMetaType::Double:
    case QMetaType::Float: sqlite3_bind_double(stmt, index, value.toDouble()); return;
    case QMetaType::QDate: bind_text(stmt, index, value.toDate().toString(Qt::ISODate)); return;
    case QMetaType::QTime: bind_text(stmt, index, value.toTime().toString(QStringLiteral("HH:mm:ss"))); return;
    case QMetaType::QDateTime:
        bind_text(stmt, index, value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        return;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        sqlite3_bind_blob(stmt, index, bytes.constData(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        return;
    }
    default: break;
    }
    if (value.canConvert<DateValue>() && value.metaType() == QMetaType::fromType<DateValue>()) {
        const QString text = date_value_text(value.value<DateValue>());
        if (text.isEmpty()) sqlite3_bind_null(stmt, index);
        else bind_text(stmt, index, text);
        return;
    }
    bind_text(stmt, index, value.toString());
}

QVariant read_column(sqlite3_stmt* stmt, int column, FieldType type) {
    const int storage = sqlite3_column_type(stmt, column);
    if (storage == SQLITE_NULL) return QVariant();
    switch (type) {
    case FieldType::Text:
    case FieldType::Memo: return column_text(stmt, column);
    case FieldType::Number:
    case FieldType::Money: return sqlite3_column_double(stmt, column);
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::AutoInc:
        if (storage == SQLITE_FLOAT) return sqlite3_column_double(stmt, column);
        return static_cast<int>(sqlite3_column_int64(stmt, column));
    case FieldType::Logical: return sqlite3_column_int(stmt, column) != 0;
    case FieldType::Date: {
        const QString t = column_text(stmt, column);
        const QDate d = QDate::fromString(t.left(10), Qt::ISODate);
        return d.isValid() ? QVariant(d) : QVariant();
    }
    case FieldType::Time: {
        const QTime tm = QTime::fromString(column_text(stmt, column), Qt::ISODate);
        return tm.isValid() ? QVariant(tm) : QVariant();
    }
    case FieldType::Timestamp: {
        QString t = column_text(stmt, column);
        if (t.size() == 10) t += QLatin1String(" 00:00:00");
        const QDateTime dt = QDateTime::fromString(t.replace(QLatin1Char(' '), QLatin1Char('T')), Qt::ISODate);
        return dt.isValid() ? QVariant(dt) : QVariant();
    }
    case FieldType::Blob:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, column)), sqlite3_column_bytes(stmt, column));
    case FieldType::None: break;
    }
    switch (storage) {
    case SQLITE_INTEGER: {
        const qint64 v = sqlite3_column_int64(stmt, column);
        return v >= INT_MIN && v <= INT_MAX ? QVariant(static_cast<int>(v)) : QVariant(v);
    }
    case SQLITE_FLOAT: return sqlite3_column_double(stmt, column);
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, column)), sqlite3_column_bytes(stmt, column));
    default: return column_text(stmt, column);
    }
}

FieldType result_column_type(sqlite3_stmt* stmt, int column) {
    if (const char* decl = sqlite3_column_decltype(stmt, column)) {
        const FieldDef f = field_from_declared(QString(), QString::fromUtf8(decl));
        if (f.type != FieldType::None) return f.type;
    }
    return FieldType::None;
}

QVariant normalize_for_field(const FieldDef& def, const QVariant& value, const QString& table) {
    if (!value.isValid() || value.isNull()) return QVariant();
    switch (def.type) {
    case FieldType::Text: {
        const QString text = value.toString();
        return def.size > 0 && text.size() > def.size ? text.left(def.size) : text;
    }
    case FieldType::Memo: return value.toString();
    case FieldType::Number:
    case FieldType::Money: {
        bool ok = false;
        const double d = value.toDouble(&ok);
        if (!ok)
            throw StoreError(StoreError::Kind::Constraint,
                             QStringLiteral("Hodnota \"%1\" pole %2 tabulky %3 není číslo.")
                                 .arg(value.toString(), def.name, table));
        return d;
    }
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::AutoInc: {
        bool ok = false;
        const qint64 v = value.toLongLong(&ok);
        const qint64 lo = def.type == FieldType::SmallInt ? -32768 : INT_MIN;
        const qint64 hi = def.type == FieldType::SmallInt ? 32767 : INT_MAX;
        if (!ok || v < lo || v > hi)
            throw StoreError(StoreError::Kind::Constraint,
                             QStringLiteral("Hodnota \"%1\" pole %2 tabulky %3 je mimo povolený rozsah.")
                                 .arg(value.toString(), def.name, table));
        return v;
    }
    case FieldType::Logical: return value.toBool();
    case FieldType::Date:
        if (value.metaType() == QMetaType::fromType<DateValue>()) {
            const DateValue d = value.value<DateValue>();
            return d.isNull() ? QVariant() : QVariant(d.date());
        }
        if (value.typeId() == QMetaType::QDateTime) return value.toDateTime().date();
        return value;
    case FieldType::Timestamp:
        if (value.metaType() == QMetaType::fromType<DateValue>()) {
            const DateValue d = value.value<DateValue>();
            return d.isNull() ? QVariant() : QVariant(d.dateTime());
        }
        if (value.typeId() == QMetaType::QDate) return value.toDate().startOfDay();
        return value;
    case FieldType::Time:
        if (value.metaType() == QMetaType::fromType<DateValue>()) return value.value<DateValue>().time();
        return value;
    case FieldType::Blob:
    case FieldType::None: return value;
    }
    return value;
}

} // namespace morvel::store
