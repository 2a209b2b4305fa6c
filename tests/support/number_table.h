#pragma once
#include "platform/store/database.h"
#include "platform/store/field_def.h"

#include <QList>
#include <QString>

namespace morvel::test {

// The smallest table a test of whole writes needs: one whole-number column "Cislo".
inline store::TableDef number_table_def(const QString& name) {
    return store::TableBuilder(name).integer(QStringLiteral("Cislo")).build();
}

// The numbers the table holds, in order.
inline QList<int> numbers_in(const QString& folder, const QString& table) {
    QList<int> found;
    store::Database db(folder);
    store::Query q = db.query(QStringLiteral("SELECT Cislo FROM %1 ORDER BY Cislo").arg(table));
    while (q.next()) found << q.value(0).toInt();
    return found;
}

} // namespace morvel::test
