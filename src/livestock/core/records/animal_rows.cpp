/*
 * Reads and writes single rows of Zvi_pol by their Pocitadlo, and works out which depreciation
 * months a row gets back when a removal is undone. restored_depreciation only returns columns;
 * they reach the table through update_animal_row. Nothing here opens a transaction, so a caller
 * that changes several rows together wraps the calls itself, as delete_month does.
 */
#include "livestock/core/records/animal_rows.h"

#include "livestock/core/code_lists/livestock_code_lists.h"
#include "livestock/core/tables/livestock_tables.h"
#include "livestock/core/values/animal_depreciation.h"
#include "platform/store/database.h"
#include "platform/store/record.h"

#include <QStringList>

#include <algorithm>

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
        // The placeholders and the bound values are built in the same pass so that their order
        // agrees, with the id last for the WHERE. `values` must hold at least one column, or the
        // SET list is empty.
        assignments << it.key() + QStringLiteral(" = ?");
        params << it.value();
    }
    params << id;
    db.exec(QStringLiteral("UPDATE Zvi_pol SET %1 WHERE Pocitadlo = ?").arg(assignments.join(QStringLiteral(", "))), params);
}

QVariantHash restored_depreciation(store::Database& db, const store::Record& row, int month, bool* category_found) {
    double percent = row.number(QStringLiteral("Ucetni_procento"));
    // Without a category row, a percent other than 0 is the only sign that the animal has asset
    // values.
    bool herd = percent != 0;
    store::Query category = db.query(
        QStringLiteral("SELECT Ucetni_procento, Jaka_evidence FROM Kateg WHERE Cislo = ? ORDER BY Pocitadlo LIMIT 1"),
        {row.integer(QStringLiteral("Kategorie"))});
    if (category.next()) {
        percent = category.value(0).toDouble();
        herd = category.value(1).toInt() == ItemRecordsWithAssets;
    } else if (category_found) {
        *category_found = false;
    }
    if (!herd) return {};
    const int entered = row.integer(QStringLiteral("mesic_zuctovani_zar"));
    // A transfer is depreciated from its own month, as when it was entered.
    const int reference = row.integer(QStringLiteral("Pohyb_zar")) == transfer_in ? entered - 1 : entered;
    const std::array<double, 12> months =
        animal_accounting_schedule(row.number(QStringLiteral("kcs_0")), row.number(QStringLiteral("opravky_0")),
                                   percent, reference);
    QVariantHash fields;
    // Month 3 gives odpis_3 from months[2] up to odpis_12 from months[11]; earlier months are left
    // out, so they keep their stored amounts.
    for (int m = std::max(month, 1); m <= 12; ++m) fields.insert(QStringLiteral("odpis_%1").arg(m), months[m - 1]);
    return fields;
}

} // namespace morvel::livestock
