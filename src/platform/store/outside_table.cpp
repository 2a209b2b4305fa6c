#include "platform/store/outside_table.h"

#include "platform/store/engine_file_calls.h"
#include "platform/store/file_connection.h"
#include "platform/store/sql_tokens.h"
#include "platform/store/store_error.h"
#include "platform/store/table_backup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <sqlite3.h>

namespace morvel::store {

namespace {

struct Connection {
    sqlite3* db = nullptr;
    ~Connection() { sqlite3_close_v2(db); }
};

[[noreturn]] void refuse(const QString& path, const QString& reason) {
    throw StoreError(StoreError::Kind::General, QStringLiteral("Soubor %1 nelze použít: %2")
                                                    .arg(QDir::toNativeSeparators(path), reason));
}

struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

void prepare(sqlite3* db, const QString& path, const QString& sql, Statement& s) {
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &s.stmt, nullptr) != SQLITE_OK)
        refuse(path, QString::fromUtf8(sqlite3_errmsg(db)));
}

QVariant column_value(sqlite3_stmt* stmt, int i) {
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER: return QVariant(static_cast<qint64>(sqlite3_column_int64(stmt, i)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(stmt, i));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)),
                                          sqlite3_column_bytes(stmt, i)));
    case SQLITE_NULL: return QVariant();
    default: return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, i)),
                                        sqlite3_column_bytes(stmt, i)));
    }
}

// The one table of the file; refuses anything that could run code while it is read.
QString only_table(sqlite3* db, const QString& path) {
    Statement s;
    prepare(db, path, QStringLiteral("SELECT type, name FROM sqlite_master"), s);
    QStringList tables;
    while (sqlite3_step(s.stmt) == SQLITE_ROW) {
        const QString type = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, 0)));
        const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, 1)));
        if (type == QLatin1String("view") || type == QLatin1String("trigger"))
            refuse(path, QStringLiteral("obsahuje pohledy nebo spouště (%1).").arg(name));
        if (type == QLatin1String("table") && !name.startsWith(QLatin1String("sqlite_"))) tables << name;
    }
    if (tables.size() != 1) refuse(path, QStringLiteral("neobsahuje právě jednu tabulku."));
    return tables.first();
}

QStringList table_columns(sqlite3* db, const QString& path, const QString& table) {
    Statement s;
    prepare(db, path, QStringLiteral("SELECT name FROM pragma_table_info(?)"), s);
    const QByteArray name = table.toUtf8();
    sqlite3_bind_text(s.stmt, 1, name.constData(), -1, SQLITE_TRANSIENT);
    QStringList columns;
    while (sqlite3_step(s.stmt) == SQLITE_ROW)
        columns << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, 0)));
    return columns;
}

void open_distrusted(const QString& path, Connection& c) {
    if (!QFileInfo(path).isFile()) refuse(path, QStringLiteral("soubor neexistuje."));
    const QByteArray name = QFile::encodeName(path);
    if (open_engine_connection(name, &c.db, SQLITE_OPEN_READONLY) != SQLITE_OK)
        refuse(path, QString::fromUtf8(sqlite3_errmsg(c.db)));
    sqlite3_db_config(c.db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(c.db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_exec(c.db, "PRAGMA trusted_schema = OFF", nullptr, nullptr, nullptr);
}

} // namespace

QList<QVariantHash> read_outside_table(const QString& path, const QStringList& columns) {
    Connection c;
    open_distrusted(path, c);
    const QString table = only_table(c.db, path);
    const QStringList present = table_columns(c.db, path, table);
    QStringList selected;
    for (const QString& column : columns) {
        const auto found = std::find_if(present.cbegin(), present.cend(),
                                        [&](const QString& p) { return p.compare(column, Qt::CaseInsensitive) == 0; });
        if (found == present.cend()) refuse(path, QStringLiteral("tabulce chybí sloupec %1.").arg(column));
        selected << quote_identifier(*found);
    }
    Statement s;
    prepare(c.db, path,
            QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(selected.join(QStringLiteral(", ")),
                                                                  quote_identifier(table)),
            s);
    QList<QVariantHash> rows;
    int rc;
    while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
        QVariantHash row;
        for (int i = 0; i < columns.size(); ++i) row.insert(columns[i], column_value(s.stmt, i));
        rows << row;
    }
    if (rc != SQLITE_DONE) refuse(path, QString::fromUtf8(sqlite3_errmsg(c.db)));
    return rows;
}

void export_table_file(const QString& source, const QString& target) {
    copy_table_file(source, target, [&](FileConnection& copy) {
        QStringList triggers;
        {
            Statement s;
            prepare(copy.handle(), target, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger'"), s);
            while (sqlite3_step(s.stmt) == SQLITE_ROW)
                triggers << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.stmt, 0)));
        }
        for (const QString& trigger : triggers)
            if (copy.exec(QStringLiteral("DROP TRIGGER %1").arg(quote_identifier(trigger))) != SQLITE_OK)
                refuse(target, copy.lastError());
    });
}

} // namespace morvel::store
