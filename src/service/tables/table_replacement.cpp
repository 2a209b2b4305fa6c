#include "service/tables/table_replacement.h"

#include "platform/store/database.h"

#include <QFileInfo>

namespace morvel::service {

namespace {

store::FieldType store_type(FieldKind kind) {
    switch (kind) {
    case FieldKind::AutoInc:
        return store::FieldType::AutoInc;
    case FieldKind::SmallInt:
        return store::FieldType::SmallInt;
    case FieldKind::Text:
        break;
    }
    return store::FieldType::Text;
}

QString insert_statement(const QString& table, const QStringList& columns) {
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("INSERT INTO \"%1.db\" (%2) VALUES (%3)")
        .arg(table, columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
}

} // namespace

store::TableDef table_def(const TableLayout& layout) {
    store::TableDef def;
    def.name = QFileInfo(layout.fileName).completeBaseName();
    for (const FieldLayout& f : layout.fields)
        def.fields.append({f.name, store_type(f.kind), f.size});
    for (const IndexLayout& i : layout.indexes) {
        store::IndexDef index{i.name, i.fields};
        index.primary = i.primary;
        index.caseInsensitive = i.caseInsensitive;
        def.indexes.append(index);
    }
    return def;
}

void replace_table(store::Database& db, const store::TableDef& def, const std::vector<QVariantList>& rows) {
    const QString temporary = def.name + QStringLiteral("_nova");
    store::TableDef building = def;
    building.name = temporary;
    QStringList columns;
    for (const store::FieldDef& f : def.fields)
        if (f.type != store::FieldType::AutoInc) columns << f.name;

    db.dropTable(temporary);
    try {
        db.createTable(building);
        const QString sql = insert_statement(temporary, columns);
        db.transaction([&] {
            for (const QVariantList& row : rows)
                db.exec(sql, row);
        });
        db.renameTable(temporary, def.name);
    } catch (...) {
        db.dropTable(temporary);
        throw;
    }
}

} // namespace morvel::service
