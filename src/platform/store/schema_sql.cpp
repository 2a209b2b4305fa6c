#include "platform/store/schema_sql.h"

#include "platform/store/store_error.h"

namespace morvel::store {

namespace {

QString column_sql(const FieldDef& f) {
    QString sql = quote_identifier(f.name) + QLatin1Char(' ');
    switch (f.type) {
    case FieldType::AutoInc: return sql + QLatin1String("INTEGER PRIMARY KEY AUTOINCREMENT");
    case FieldType::Text: return sql + declared_type(f) + QLatin1String(" COLLATE CS");
    case FieldType::Memo: return sql + declared_type(f) + QLatin1String(" COLLATE CS");
    case FieldType::SmallInt:
        return sql + declared_type(f) +
               QStringLiteral(" CHECK(%1 BETWEEN -32768 AND 32767)").arg(quote_identifier(f.name));
    default: return sql + declared_type(f);
    }
}

QString trigger_name(const TableDef& def, const char* what) {
    return quote_identifier(QStringLiteral("_cut_%1_%2").arg(def.name, QLatin1String(what)));
}

[[noreturn]] void bad_definition(const QList<SqlToken>& tokens, const QString& why) {
    QString sql;
    for (const SqlToken& t : tokens) sql += t.text;
    throw StoreError(StoreError::Kind::BadStatement,
                     QStringLiteral("Chybný příkaz (%1):\n%2").arg(why, sql.trimmed()));
}

// Significant tokens only: definitions are read word by word.
QList<SqlToken> significant(const QList<SqlToken>& tokens) {
    QList<SqlToken> out;
    for (const SqlToken& t : tokens)
        if (t.kind != SqlToken::Space && t.kind != SqlToken::Comment) out.append(t);
    return out;
}

QString stem(QString name) {
    if (name.endsWith(QLatin1String(".db"), Qt::CaseInsensitive)) name.chop(3);
    return name;
}

// Reads "name TYPE[(n[,m])] [constraints]" from t[i..end) and returns the field.
FieldDef read_column(const QList<SqlToken>& t, int& i, int end, const QList<SqlToken>& all, bool& primaryKey) {
    const QString name = t[i++].identifier();
    QString type;
    while (i < end && t[i].kind == SqlToken::Word && !t[i].isWord("PRIMARY") && !t[i].isWord("NOT") &&
           !t[i].isWord("NULL") && !t[i].isWord("DEFAULT") && !t[i].isWord("UNIQUE") && !t[i].isWord("COLLATE"))
        type += (type.isEmpty() ? QString() : QStringLiteral(" ")) + t[i++].text;
    if (i < end && t[i].isPunct(QLatin1Char('('))) {
        type += QLatin1Char('(');
        ++i;
        while (i < end && !t[i].isPunct(QLatin1Char(')'))) type += t[i++].text;
        type += QLatin1Char(')');
        ++i;
    }
    primaryKey = false;
    int depth = 0;
    while (i < end && !(depth == 0 && t[i].isPunct(QLatin1Char(',')))) {
        if (t[i].isWord("PRIMARY")) primaryKey = true;
        if (t[i].isPunct(QLatin1Char('('))) ++depth;
        if (t[i].isPunct(QLatin1Char(')'))) --depth;
        ++i;
    }
    const FieldDef f = field_from_declared(name, type);
    if (f.type == FieldType::None) bad_definition(all, QStringLiteral("neznámý typ pole %1: %2").arg(name, type));
    return f;
}

QStringList read_name_list(const QList<SqlToken>& t, int& i) {
    QStringList names;
    if (i < t.size() && t[i].isPunct(QLatin1Char('('))) ++i;
    while (i < t.size() && !t[i].isPunct(QLatin1Char(')'))) {
        if (t[i].kind == SqlToken::Word || t[i].kind == SqlToken::Quoted) names << t[i].identifier();
        ++i;
    }
    ++i;
    return names;
}

} // namespace

QString create_table_sql(const QString& schema, const QString& tableName, const TableDef& def) {
    QStringList columns;
    for (const FieldDef& f : def.fields) columns << column_sql(f);
    return QStringLiteral("CREATE TABLE %1.%2 (%3)")
        .arg(quote_identifier(schema), quote_identifier(tableName), columns.join(QStringLiteral(", ")));
}

QString create_index_sql(const QString& schema, const TableDef& def, const IndexDef& index) {
    QStringList parts;
    for (const QString& name : index.fields) {
        QString part = quote_identifier(name);
        const FieldDef* f = def.field(name);
        if (f && (f->type == FieldType::Text || f->type == FieldType::Memo))
            part += index.caseInsensitive ? QLatin1String(" COLLATE CS_CI") : QLatin1String(" COLLATE CS");
        if (index.descending) part += QLatin1String(" DESC");
        parts << part;
    }
    return QStringLiteral("CREATE %1INDEX %2.%3 ON %4 (%5)")
        .arg(index.unique || index.primary ? QStringLiteral("UNIQUE ") : QString(), quote_identifier(schema),
             quote_identifier(index.name), quote_identifier(def.name), parts.join(QStringLiteral(", ")));
}

QStringList text_width_trigger_sql(const QString& schema, const TableDef& def) {
    QStringList conditions, assignments, columns;
    for (const FieldDef& f : def.fields) {
        if (f.type != FieldType::Text || f.size <= 0) continue;
        const QString col = quote_identifier(f.name);
        conditions << QStringLiteral("length(NEW.%1) > %2").arg(col).arg(f.size);
        assignments << QStringLiteral("%1 = substr(%1, 1, %2)").arg(col).arg(f.size);
        columns << col;
    }
    if (conditions.isEmpty()) return {};
    const QString when = conditions.join(QStringLiteral(" OR "));
    const QString body = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = NEW.rowid;")
                             .arg(quote_identifier(def.name), assignments.join(QStringLiteral(", ")));
    const QString target = quote_identifier(def.name);
    return {QStringLiteral("CREATE TRIGGER %1.%2 AFTER INSERT ON %3 WHEN %4 BEGIN %5 END")
                .arg(quote_identifier(schema), trigger_name(def, "ins"), target, when, body),
            QStringLiteral("CREATE TRIGGER %1.%2 AFTER UPDATE OF %3 ON %4 WHEN %5 BEGIN %6 END")
                .arg(quote_identifier(schema), trigger_name(def, "upd"), columns.join(QStringLiteral(", ")), target,
                     when, body)};
}

QStringList drop_text_width_trigger_sql(const QString& schema, const TableDef& def) {
    return {QStringLiteral("DROP TRIGGER IF EXISTS %1.%2").arg(quote_identifier(schema), trigger_name(def, "ins")),
            QStringLiteral("DROP TRIGGER IF EXISTS %1.%2").arg(quote_identifier(schema), trigger_name(def, "upd"))};
}

QStringList rename_table_sql(const QString& schema, const TableDef& def, const QString& newName) {
    TableDef renamed = def;
    renamed.name = newName;
    QStringList statements = drop_text_width_trigger_sql(schema, def);
    statements << QStringLiteral("ALTER TABLE %1.%2 RENAME TO %3")
                      .arg(quote_identifier(schema), quote_identifier(def.name), quote_identifier(newName));
    statements << text_width_trigger_sql(schema, renamed);
    return statements;
}

QString first_table_sql(const QString& schema) {
    return QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                          "AND name NOT LIKE '\\_rebuild\\_%' ESCAPE '\\' ORDER BY rowid LIMIT 1")
        .arg(quote_identifier(schema));
}

TableDef parse_create_table(const QList<SqlToken>& tokens) {
    const QList<SqlToken> t = significant(tokens);
    int i = 0;
    while (i < t.size() && !t[i].isWord("TABLE")) ++i;
    ++i;
    if (i < t.size() && t[i].isWord("IF")) i += 3;
    if (i >= t.size()) bad_definition(tokens, QStringLiteral("chybí název tabulky"));
    TableDef def;
    def.name = stem(t[i++].identifier());
    if (i >= t.size() || !t[i].isPunct(QLatin1Char('('))) bad_definition(tokens, QStringLiteral("chybí seznam polí"));
    ++i;
    int end = t.size() - 1;
    while (end > i && !t[end].isPunct(QLatin1Char(')'))) --end;
    QStringList keyFields;
    while (i < end) {
        if (t[i].isWord("PRIMARY") && i + 1 < end && t[i + 1].isWord("KEY")) {
            i += 2;
            keyFields = read_name_list(t, i);
        } else if (t[i].isWord("CONSTRAINT")) {
            while (i < end && !t[i].isWord("PRIMARY")) ++i;
            continue;
        } else {
            bool columnKey = false;
            FieldDef f = read_column(t, i, end, tokens, columnKey);
            if (columnKey) keyFields << f.name;
            def.fields << f;
        }
        if (i < end && t[i].isPunct(QLatin1Char(','))) ++i;
    }
    if (!keyFields.isEmpty())
        def.indexes << IndexDef{QStringLiteral("Primary"), keyFields, true, true, false, false};
    return def;
}

AlterStatement parse_alter_table(const QList<SqlToken>& tokens) {
    const QList<SqlToken> t = significant(tokens);
    AlterStatement alter;
    int i = 0;
    while (i < t.size() && !t[i].isWord("TABLE")) ++i;
    ++i;
    if (i >= t.size()) bad_definition(tokens, QStringLiteral("chybí název tabulky"));
    alter.table = stem(t[i++].identifier());
    if (i < t.size() && t[i].isPunct(QLatin1Char('.')) && i + 1 < t.size() && t[i + 1].isWord("db")) i += 2;
    while (i < t.size()) {
        if (t[i].isPunct(QLatin1Char(',')) || t[i].isPunct(QLatin1Char(';'))) {
            ++i;
            continue;
        }
        const bool add = t[i].isWord("ADD");
        const bool drop = t[i].isWord("DROP");
        if (!add && !drop) bad_definition(tokens, QStringLiteral("očekáváno ADD nebo DROP"));
        ++i;
        if (i < t.size() && t[i].isWord("COLUMN")) ++i;
        if (i >= t.size()) bad_definition(tokens, QStringLiteral("chybí název pole"));
        if (add) {
            bool key = false;
            alter.actions << AlterAction{AlterAction::Add, read_column(t, i, t.size(), tokens, key)};
        } else {
            alter.actions << AlterAction{AlterAction::Drop, FieldDef{t[i++].identifier(), FieldType::None, 0}};
        }
    }
    if (alter.actions.isEmpty()) bad_definition(tokens, QStringLiteral("chybí změna"));
    return alter;
}

} // namespace morvel::store
