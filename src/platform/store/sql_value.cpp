/*
 * Carries values between QVariant and SQLite. Binding goes by the type the value itself has and
 * writes dates and times as ISO text; reading goes by the field's type and falls back to what
 * SQLite stored when that type is None. Texts in the fixed ISO forms are read digit by digit, and
 * others go through Qt's parser. normalize_for_field fits a value to a field definition and throws
 * StoreError for a number that cannot be converted or is out of range.
 */
#include "platform/store/sql_value.h"

#include "platform/local_time_zone.h"
#include "platform/store/store_error.h"

#include <QStringEncoder>
#include <sqlite3.h>

namespace morvel::store {

namespace {

// An empty text is bound as a text of length 0, not as NULL, since the pointer handed over is
// never null.
void bind_text(sqlite3_stmt* stmt, int index, QStringView text) {
    // Short texts, most of a row's, are encoded on the stack; SQLite copies them anyway.
    constexpr qsizetype kStackChars = 120;
    if (text.size() <= kStackChars) {
        // UTF-8 needs at most three bytes for a UTF-16 unit (a surrogate pair takes four for its
        // two), so 120 units fit in 360 bytes.
        char buffer[kStackChars * 3];
        QStringEncoder encoder(QStringConverter::Utf8);
        const char* end = encoder.appendToBuffer(buffer, text);
        // SQLITE_TRANSIENT is required here: the buffer is gone once this function returns, while
        // the statement runs later.
        sqlite3_bind_text(stmt, index, buffer, static_cast<int>(end - buffer), SQLITE_TRANSIENT);
        return;
    }
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(stmt, index, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

void bind_ascii(sqlite3_stmt* stmt, int index, const char* text, int size) {
    sqlite3_bind_text(stmt, index, text, size, SQLITE_TRANSIENT);
}

// Fills from the right and pads with zeros: 7 in width 2 gives "07". The value must not be
// negative, and digits beyond the width would be lost. Returns the place after the last digit, so
// calls can be chained.
char* put_digits(char* out, int value, int width) {
    for (int i = width - 1; i >= 0; --i, value /= 10) out[i] = static_cast<char>('0' + value % 10);
    return out + width;
}

// "yyyy-MM-dd" into `out`; false for a date the fixed form cannot hold.
bool put_iso_date(char* out, QDate d) {
    // The year has exactly four places, so only 1 to 9999 pass. Ten characters are written,
    // without a closing NUL.
    if (!d.isValid() || d.year() < 1 || d.year() > 9999) return false;
    out = put_digits(out, d.year(), 4);
    *out++ = '-';
    out = put_digits(out, d.month(), 2);
    *out++ = '-';
    put_digits(out, d.day(), 2);
    return true;
}

// "HH:mm:ss" into `out`; false for an invalid time.
bool put_iso_time(char* out, QTime t) {
    // Writes eight characters without a closing NUL; milliseconds are dropped.
    if (!t.isValid()) return false;
    out = put_digits(out, t.hour(), 2);
    *out++ = ':';
    out = put_digits(out, t.minute(), 2);
    *out++ = ':';
    put_digits(out, t.second(), 2);
    return true;
}

void bind_date(sqlite3_stmt* stmt, int index, QDate d) {
    char text[10];
    // The length is passed because the text has no terminator. What the fixed form refuses is left
    // to Qt's own formatting.
    if (put_iso_date(text, d)) bind_ascii(stmt, index, text, 10);
    else bind_text(stmt, index, d.toString(Qt::ISODate));
}

void bind_time(sqlite3_stmt* stmt, int index, QTime t) {
    char text[8];
    if (put_iso_time(text, t)) bind_ascii(stmt, index, text, 8);
    else bind_text(stmt, index, t.toString(QStringLiteral("HH:mm:ss")));
}

void bind_date_time(sqlite3_stmt* stmt, int index, const QDateTime& dt) {
    char text[19];
    // The date fills places 0 to 9 and the time 11 to 18; the space goes to place 10 once both
    // have succeeded. The date and time are taken as the value shows them, with no zone stored.
    if (dt.isValid() && put_iso_date(text, dt.date()) && put_iso_time(text + 11, dt.time())) {
        text[10] = ' ';
        bind_ascii(stmt, index, text, 19);
    } else {
        bind_text(stmt, index, dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    }
}

// Picks the shortest form that keeps the value: a serial below 1, such as 0.5, is a time alone,
// one equal to its days() is a date alone, and the rest get both. Null gives an empty text, which
// bind_value turns into NULL.
QString date_value_text(const DateValue& d) {
    if (d.isNull()) return QString();
    if (d.serial() < 1.0) return d.toIsoTime();
    return d.serial() == static_cast<double>(d.days()) ? d.toIsoDate() : d.toIsoDateTime();
}

// The text is requested before the byte count, so the count is that of the UTF-8 form. Passing the
// length also keeps a NUL inside the text.
QString column_text(sqlite3_stmt* stmt, int column) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return QString::fromUtf8(p, sqlite3_column_bytes(stmt, column));
}

// Reads `count` decimal digits; false when any is not a digit.
bool read_digits(const char* p, int count, int& value) {
    // Stricter than a general number parser: signs and blanks are refused. On false the value may
    // hold the digits read so far.
    value = 0;
    for (int i = 0; i < count; ++i) {
        if (p[i] < '0' || p[i] > '9') return false;
        value = value * 10 + (p[i] - '0');
    }
    return true;
}

// The fixed forms the store writes, read without building texts; anything else goes the long way.
QDate fixed_iso_date(const char* p, int size) {
    int y, m, d;
    // The size is tested first, which guards every index after it. Text beyond the tenth character
    // is ignored, so a stored timestamp yields its date.
    if (size < 10 || p[4] != '-' || p[7] != '-' || !read_digits(p, 4, y) || !read_digits(p + 5, 2, m) ||
        !read_digits(p + 8, 2, d))
        return QDate();
    // QDate itself checks the calendar: 2026-02-30 has the right form but comes out invalid, so
    // callers must test isValid().
    return QDate(y, m, d);
}

QTime fixed_iso_time(const char* p, int size) {
    int h, m, s;
    // Exactly eight characters, so a time with fractions of a second is left to the slower parser.
    if (size != 8 || p[2] != ':' || p[5] != ':' || !read_digits(p, 2, h) || !read_digits(p + 3, 2, m) ||
        !read_digits(p + 6, 2, s))
        return QTime();
    return QTime(h, m, s);
}

QVariant read_date(sqlite3_stmt* stmt, int column) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    const int size = sqlite3_column_bytes(stmt, column);
    QDate d = fixed_iso_date(p, size);
    // Ten characters are kept so that a time after the date does not disturb the parser. Text that
    // still gives no date is returned as an empty QVariant, the same as NULL.
    if (!d.isValid()) d = QDate::fromString(column_text(stmt, column).left(10), Qt::ISODate);
    return d.isValid() ? QVariant(d) : QVariant();
}

QVariant read_time(sqlite3_stmt* stmt, int column) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    QTime tm = fixed_iso_time(p, sqlite3_column_bytes(stmt, column));
    if (!tm.isValid()) tm = QTime::fromString(column_text(stmt, column), Qt::ISODate);
    return tm.isValid() ? QVariant(tm) : QVariant();
}

// QDateTime(d, t) takes the pair as local time, so the time zone call has to stand before it. The
// timestamps read here from the fixed form are built through this function.
QDateTime local_date_time(QDate d, QTime t) {
    read_local_time_zone_once();
    return QDateTime(d, t);
}

QVariant read_timestamp(sqlite3_stmt* stmt, int column) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return timestamp_from_text(p, sqlite3_column_bytes(stmt, column));
}

} // namespace

// Takes "yyyy-MM-dd", read as midnight, or 19 characters with a space or "T" between date and
// time. The separator is looked at only when the size is 19. Use date and time only when this
// returns true; on false they may be unset or invalid.
bool fixed_timestamp(const char* p, int size, QDate& date, QTime& time) {
    if (size != 10 && !(size == 19 && (p[10] == ' ' || p[10] == 'T'))) return false;
    date = fixed_iso_date(p, 10);
    time = size == 10 ? QTime(0, 0) : fixed_iso_time(p + 11, 8);
    return date.isValid() && time.isValid();
}

// Gives the parts found by fixed_timestamp the same value that timestamp_from_text would return
// for the whole text.
QVariant local_timestamp(QDate date, QTime time) { return local_date_time(date, time); }

QVariant timestamp_from_text(const char* p, int size) {
    QDate d;
    QTime tm;
    if (fixed_timestamp(p, size, d, tm)) return local_date_time(d, tm);
    QString t = QString::fromUtf8(p, size);
    // A text of ten characters is taken as a date alone and gets midnight.
    if (t.size() == 10) t += QLatin1String(" 00:00:00");
    // Texts such as "2026-03-15 08:30:00.250", too long for the fixed form, arrive here and are
    // parsed with a "T" in place of the space.
    const QDateTime dt = QDateTime::fromString(t.replace(QLatin1Char(' '), QLatin1Char('T')), Qt::ISODate);
    return dt.isValid() ? QVariant(dt) : QVariant();
}

void bind_value(sqlite3_stmt* stmt, int index, const QVariant& value) {
    if (!value.isValid() || value.isNull()) {
        sqlite3_bind_null(stmt, index);
        return;
    }
    // The type id is exact, so the cases that cast constData() read the stored object directly
    // without a conversion. Such a cast is valid only under the id of that very type.
    switch (value.typeId()) {
    case QMetaType::QString: bind_text(stmt, index, *static_cast<const QString*>(value.constData())); return;
    case QMetaType::Bool: sqlite3_bind_int(stmt, index, value.toBool() ? 1 : 0); return;
    case QMetaType::Int: sqlite3_bind_int(stmt, index, *static_cast<const int*>(value.constData())); return;
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: sqlite3_bind_int64(stmt, index, value.toLongLong()); return;
    case QMetaType::Double: sqlite3_bind_double(stmt, index, *static_cast<const double*>(value.constData())); return;
    case QMetaType::Float: sqlite3_bind_double(stmt, index, value.toDouble()); return;
    case QMetaType::QDate: bind_date(stmt, index, *static_cast<const QDate*>(value.constData())); return;
    case QMetaType::QTime: bind_time(stmt, index, *static_cast<const QTime*>(value.constData())); return;
    case QMetaType::QDateTime: bind_date_time(stmt, index, *static_cast<const QDateTime*>(value.constData())); return;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // SQLite must copy the bytes, since the local array ends with this block.
        sqlite3_bind_blob(stmt, index, bytes.constData(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        return;
    }
    default: break;
    }
    // DateValue is no built-in type and so has no case in the switch. Comparing the meta types
    // demands a DateValue itself, not just something convertible to one.
    if (value.canConvert<DateValue>() && value.metaType() == QMetaType::fromType<DateValue>()) {
        const QString text = date_value_text(value.value<DateValue>());
        if (text.isEmpty()) sqlite3_bind_null(stmt, index);
        else bind_text(stmt, index, text);
        return;
    }
    // Any type not handled above is stored as its text form.
    bind_text(stmt, index, value.toString());
}

namespace {

// A column that is not NULL, `storage` being what SQLite holds in it.
QVariant read_present(sqlite3_stmt* stmt, int column, FieldType type, int storage) {
    // SQLite lets a column hold values of another kind than declared, so the field's type decides
    // and SQLite converts: an integer 5 in a Number field is read as 5.0.
    switch (type) {
    case FieldType::Text:
    case FieldType::Memo: return column_text(stmt, column);
    case FieldType::Number:
    case FieldType::Money: return sqlite3_column_double(stmt, column);
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::AutoInc:
        // A real number found in a whole-number field is returned as it is, so 2.5 does not become
        // 2.
        if (storage == SQLITE_FLOAT) return sqlite3_column_double(stmt, column);
        return static_cast<int>(sqlite3_column_int64(stmt, column));
    case FieldType::Logical: return sqlite3_column_int(stmt, column) != 0;
    case FieldType::Date: return read_date(stmt, column);
    case FieldType::Time: return read_time(stmt, column);
    case FieldType::Timestamp: return read_timestamp(stmt, column);
    case FieldType::Blob:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, column)), sqlite3_column_bytes(stmt, column));
    case FieldType::None: break;
    }
    // Reached for a field of type None, where only the stored kind can tell what to return.
    switch (storage) {
    case SQLITE_INTEGER: {
        const qint64 v = sqlite3_column_int64(stmt, column);
        // An int where the value fits, else 64 bits: 2147483647 comes back as int, 2147483648 as
        // qint64.
        return v >= INT_MIN && v <= INT_MAX ? QVariant(static_cast<int>(v)) : QVariant(v);
    }
    case SQLITE_FLOAT: return sqlite3_column_double(stmt, column);
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, column)), sqlite3_column_bytes(stmt, column));
    default: return column_text(stmt, column);
    }
}

} // namespace

QVariant read_column(sqlite3_stmt* stmt, int column, FieldType type) {
    // The storage type is asked first, because it is undefined after SQLite has converted the
    // column for a read.
    const int storage = sqlite3_column_type(stmt, column);
    return storage == SQLITE_NULL ? QVariant() : read_present(stmt, column, type, storage);
}

void read_columns(sqlite3_stmt* stmt, int firstColumn, const FieldList& fields, QVariantList& values) {
    const int n = fields.size();
    values.resize(n);  // blank, and a blank column is left so
    QVariant* out = values.data();
    // Field i is read from column firstColumn + i, so the statement must select the columns in the
    // order of the field list, without gaps.
    for (int i = 0; i < n; ++i) {
        const int storage = sqlite3_column_type(stmt, firstColumn + i);
        if (storage != SQLITE_NULL) out[i] = read_present(stmt, firstColumn + i, fields.at(i).type, storage);
    }
}

// SQLite reports a declared type only for a result column taken straight from a table column. An
// expression gives null and so None, and read_column then goes by the stored kind.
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
        // The limit counts UTF-16 units, not bytes, and a size of 0 means no limit: "abcd" in a
        // field of size 3 becomes "abc".
        return def.size > 0 && text.size() > def.size ? text.left(def.size) : text;
    }
    case FieldType::Memo: return value.toString();
    case FieldType::Number:
    case FieldType::Money: {
        bool ok = false;
        // Numeric text is accepted, so "12.5" becomes 12.5, while "abc" leaves ok false and
        // throws.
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
        // The check is made in 64 bits, before anything is narrowed. A SmallInt accepts 32767 and
        // throws at 32768; the other two types have the range of int.
        const qint64 lo = def.type == FieldType::SmallInt ? -32768 : INT_MIN;
        const qint64 hi = def.type == FieldType::SmallInt ? 32767 : INT_MAX;
        if (!ok || v < lo || v > hi)
            throw StoreError(StoreError::Kind::Constraint,
                             QStringLiteral("Hodnota \"%1\" pole %2 tabulky %3 je mimo povolený rozsah.")
                                 .arg(value.toString(), def.name, table));
        // Returned as a 64-bit value for the small types as well; bind_value has a case for it.
        return v;
    }
    case FieldType::Logical: return value.toBool();
    case FieldType::Date:
        if (value.metaType() == QMetaType::fromType<DateValue>()) {
            const DateValue d = value.value<DateValue>();
            return d.isNull() ? QVariant() : QVariant(d.date());
        }
        // The time of day is cut off. Values of other types, texts among them, pass through
        // unchanged.
        if (value.typeId() == QMetaType::QDateTime) return value.toDateTime().date();
        return value;
    case FieldType::Timestamp:
        if (value.metaType() == QMetaType::fromType<DateValue>()) {
            const DateValue d = value.value<DateValue>();
            return d.isNull() ? QVariant() : QVariant(d.dateTime());
        }
        // A plain date becomes the first moment of that day in local time.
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
