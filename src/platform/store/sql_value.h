#pragma once
#include "platform/date_value.h"
#include "platform/store/field_def.h"
#include "platform/store/record.h"

#include <QMetaType>
#include <QVariant>

struct sqlite3_stmt;
struct sqlite3_value;

Q_DECLARE_METATYPE(morvel::DateValue)

namespace morvel::store {

// Binds a value to a statement parameter (1-based). An invalid or null QVariant binds NULL:
// a blank field stays blank. Dates bind as ISO text, DateValue by its kind of moment.
void bind_value(sqlite3_stmt* stmt, int index, const QVariant& value);

// Reads column `column` of the current row as the field type says; NULL gives an invalid QVariant.
QVariant read_column(sqlite3_stmt* stmt, int column, FieldType type);
// The columns from `firstColumn` on, typed by `fields`, into `values` (resized to them).
void read_columns(sqlite3_stmt* stmt, int firstColumn, const FieldList& fields, QVariantList& values);

// A timestamp as the store writes it ("yyyy-MM-dd" or "yyyy-MM-dd HH:mm:ss"), read without
// building texts; false for any other form.
bool fixed_timestamp(const char* text, int size, QDate& date, QTime& time);
QVariant local_timestamp(QDate date, QTime time);  // the local QDateTime a timestamp field reads as
// A timestamp field's stored text as read_column gives it; an invalid QVariant when unreadable.
QVariant timestamp_from_text(const char* text, int size);

// The field type a result column has: its declared type when it is a plain column, otherwise
// what SQLite holds in it.
FieldType result_column_type(sqlite3_stmt* stmt, int column);

// A value converted to what a field of `def` stores: text cut to its size, numbers for number
// fields, ISO text for dates. Throws StoreError for a small integer out of range.
QVariant normalize_for_field(const FieldDef& def, const QVariant& value, const QString& table);

} // namespace morvel::store
