#include "service/core/morvel9/morvel9_schema.h"

#include "platform/firebird/firebird_connection.h"
#include "platform/firebird/firebird_transaction.h"
#include "service/core/morvel9/ledger_steps.h"
#include "service/core/morvel9/module_steps.h"

namespace morvel::service {

namespace {

QString sql_type(const TargetColumn& c) {
    switch (c.type) {
    case ColumnType::Text: return QStringLiteral("varchar(%1)").arg(c.width > 0 ? c.width : 100);
    case ColumnType::Integer: return QStringLiteral("integer");
    case ColumnType::SmallInt: return QStringLiteral("smallint");
    case ColumnType::BigInt: return QStringLiteral("bigint");
    case ColumnType::Float: return QStringLiteral("double precision");
    case ColumnType::Date: return QStringLiteral("date");
    case ColumnType::Timestamp: return QStringLiteral("timestamp");
    case ColumnType::Boolean: return QStringLiteral("boolean");
    }
    return {};
}

QString create_table(const QString& name, const QList<TargetColumn>& before, const QList<TargetColumn>& columns) {
    QStringList lines{QStringLiteral("  uuid varchar(36) character set ascii not null primary key")};
    for (const TargetColumn& c : before) lines << QStringLiteral("  %1 %2").arg(c.name, sql_type(c));
    lines << QStringLiteral("  zapsano timestamp") << QStringLiteral("  opraveno timestamp");
    for (const TargetColumn& c : columns) lines << QStringLiteral("  %1 %2").arg(c.name, sql_type(c));
    return QStringLiteral("create table %1 (\n%2\n)").arg(name, lines.join(QLatin1String(",\n")));
}

QList<TableStep> all_steps() { return ledger_table_steps() + module_table_steps(); }

const char* const named_values_table =
    "create table hodnoty (\n"
    "  uuid varchar(36) character set ascii not null primary key,\n"
    "  zapsano timestamp,\n"
    "  opraveno timestamp,\n"
    "  nazev varchar(60) not null unique,\n"
    "  hodnota varchar(2000)\n"
    ")";

} // namespace

QStringList morvel9_schema_statements() {
    QStringList out;
    for (const TableStep& s : all_steps()) out << create_table(s.target, s.before_timestamps, s.columns);
    out << QString::fromLatin1(named_values_table);
    return out;
}

QString morvel9_schema_script() {
    QString script = QStringLiteral(
        "-- Tables of the Morvel9 database that the service program's \"Export do Morvel9\" fills.\n"
        "--\n"
        "-- On a server, create an empty database (default character set utf8) and run this script in it:\n"
        "--   isql-fb -user <user> -password <password> server:/data/morvel9.fdb -i Morvel9.sql\n"
        "-- The program makes a database file of the embedded engine itself when the file is missing.\n"
        "--\n"
        "-- Every table has uuid (the key, uuid_to_char(gen_uuid()) of the inserting statement, in ASCII\n"
        "-- so that the key index stays small), zapsano (written) and opraveno (changed), then the\n"
        "-- columns of one source table. An export empties a\n"
        "-- table and fills it again with one row per source row, the whole table in one transaction.\n"
        "-- Texts are varchar in UTF8; numbers of the source are double precision (amounts rounded to\n"
        "-- hallers by the export), codes integer or smallint; a blank source field is null.\n"
        "-- hodnoty holds the control records rid_nv.idx, rid_mzdy.idx and rid_zas.idx as named values\n"
        "-- (nazev in lower case, unique; hodnota as text, booleans True/False).\n\n");
    for (const TableStep& s : all_steps()) {
        script += QStringLiteral("-- %1: %2/%3%4 (\"%5\")\n")
                      .arg(s.target, s.folder, s.source, s.monthly() ? QStringLiteral("01..12") : QString(), s.label);
        script += create_table(s.target, s.before_timestamps, s.columns) + QStringLiteral(";\n\n");
    }
    script += QStringLiteral("-- hodnoty: named values of the control records\n");
    script += QString::fromLatin1(named_values_table) + QStringLiteral(";\n\ncommit;\n");
    return script;
}

void create_morvel9_database(const firebird::ConnectionSettings& target) {
    firebird::Connection db = firebird::Connection::create(target);
    firebird::Transaction t = db.begin();
    for (const QString& statement : morvel9_schema_statements()) t.execute(statement);
    t.commit();
}

} // namespace morvel::service
