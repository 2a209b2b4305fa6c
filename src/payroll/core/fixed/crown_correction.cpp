#include "payroll/core/fixed/crown_correction.h"

#include "payroll/core/fixed/fixed_items.h"
#include "platform/store/database.h"
#include "shared/core/action_error.h"

namespace morvel::payroll {

QList<CrownRow> crown_rows(store::Database& payroll, CrownOrder order) {
    const QString by = order == CrownOrder::ColumnEmployee ? QStringLiteral("Sloupec, Cislo_pracovnika")
                                                           : QStringLiteral("Cislo_pracovnika, Sloupec");
    store::Query q = payroll.query(
        QStringLiteral("SELECT Pocitadlo, Cislo_pracovnika, Sloupec, Kcs FROM Fixni ORDER BY %1, Pocitadlo").arg(by));
    QList<CrownRow> rows;
    while (q.next()) rows << CrownRow{q.int64(0), q.value(1).toInt(), q.value(2).toInt(), q.int64(3)};
    return rows;
}

qint64 correct_crowns(store::Database& payroll, qint64 id, const QString& typed, const QString& column_name) {
    const QString text = typed.trimmed();
    bool whole = false;
    const qint64 crowns = text.toLongLong(&whole);
    if (text.isEmpty() || !whole || text.size() > 6) throw ActionError(QStringLiteral("Nezadali jste koruny."));
    if (crowns < 0 && !column_allows_negative(column_name))
        throw ActionError(QStringLiteral("Zápornou částku lze zadat jen ve sloupci, v jehož názvu je ---."));
    payroll.transaction([&] {
        if (payroll.exec(QStringLiteral("UPDATE Fixni SET Kcs = ? WHERE Pocitadlo = ?"), {crowns, id}) == 0)
            throw ActionError(QStringLiteral("Záznam byl pravděpodobně již smazán."));
    });
    return crowns;
}

} // namespace morvel::payroll
