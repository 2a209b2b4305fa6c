#pragma once
#include "platform/store/field_def.h"
#include "platform/store/sql_tokens.h"

#include <QStringList>

namespace morvel::store {

// SQL that lays out a table in schema `schema` ("main" or an attached alias): the table, its
// indexes, and the triggers that cut text to its width as the old engine did for every writer.
QString create_table_sql(const QString& schema, const QString& tableName, const TableDef& def);
QString create_index_sql(const QString& schema, const TableDef& def, const IndexDef& index);
QStringList text_width_trigger_sql(const QString& schema, const TableDef& def);
QStringList drop_text_width_trigger_sql(const QString& schema, const TableDef& def);
// The table of a file renamed with the file, its width triggers with it: one file, one table of the file's name.
QStringList rename_table_sql(const QString& schema, const TableDef& def, const QString& newName);
// The one table a file of the folder holds (the first, leaving out SQLite's own and a rebuild's).
QString first_table_sql(const QString& schema);

// A definition statement as written in the suite's code, read into a table definition.
TableDef parse_create_table(const QList<SqlToken>& tokens);

struct AlterAction {
    enum Kind { Add, Drop } kind;
    FieldDef field;  // for Drop only the name
};
struct AlterStatement {
    QString table;
    QList<AlterAction> actions;
};
// "ALTER TABLE t ADD a CHAR(4), ADD b SMALLINT, DROP c" and the like.
AlterStatement parse_alter_table(const QList<SqlToken>& tokens);

} // namespace morvel::store
