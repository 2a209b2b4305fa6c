#include "payroll/core/tables/table_rows.h"

#include "platform/store/database.h"
#include "shared/core/action_error.h"

namespace morvel::payroll {

QVariantHash read_row(store::Database& db, const QString& table, qint64 id) {
    store::Query q = db.query(QStringLiteral("SELECT * FROM %1 WHERE Pocitadlo = ?").arg(table), {id});
    if (!q.next()) throw ActionError(QStringLiteral("Záznam byl pravděpodobně již smazán."));
    QVariantHash row;
    const QStringList names = q.columnNames();
    for (int i = 0; i < names.size(); ++i) row.insert(names[i], q.value(i));
    return row;
}

void update_row(store::Database& db, const QString& table, qint64 id, const QVariantHash& values) {
    const store::TableDef layout = db.tableDef(table);
    QStringList sets;
    QVariantList params;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        if (it.key().compare(QLatin1String("Pocitadlo"), Qt::CaseInsensitive) == 0) continue;
        if (layout.fieldIndex(it.key()) < 0)
            throw ActionError(QStringLiteral("Tabulka %1 nemá sloupec %2.").arg(table, it.key()));
        sets << QStringLiteral("\"%1\" = ?").arg(it.key());
        params << it.value();
    }
    if (sets.isEmpty()) return;
    params << id;
    db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE Pocitadlo = ?").arg(table, sets.join(QStringLiteral(", "))), params);
}

} // namespace morvel::payroll
