#include "livestock/core/records/animal_rows.h"

#include "platform/store/database.h"
#include "platform/store/record.h"

#include <QStringList>

namespace morvel::livestock {

store::Record animal_row(store::Database& db, qint64 id) {
    store::Query q = db.query(QStringLiteral("SELECT * FROM Zvi_pol WHERE Pocitadlo = ?"), {id});
    return q.next() ? q.record() : store::Record();
}

void update_animal_row(store::Database& db, qint64 id, const QVariantHash& values) {
    // Column names come from the program, never from what a user typed.
    QStringList assignments;
    QVariantList params;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        assignments << it.key() + QStringLiteral(" = ?");
        params << it.value();
    }
    params << id;
    db.exec(QStringLiteral("UPDATE Zvi_pol SET %1 WHERE Pocitadlo = ?").arg(assignments.join(QStringLiteral(", "))), params);
}

} // namespace morvel::livestock
