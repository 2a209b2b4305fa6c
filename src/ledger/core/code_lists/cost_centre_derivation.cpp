#include "ledger/core/code_lists/cost_centre_derivation.h"

#include "platform/store/table_cursor.h"

namespace morvel::ledger {

std::array<int, centre_count> count_centres_in(store::Database& db, const QString& table) {
    std::array<int, centre_count> counters{};
    if (!db.tableExists(table)) return counters;
    store::TableCursor cursor(db, table);
    for (bool more = cursor.first(); more; more = cursor.next())
        count_allowed_centres(allowed_centres_of(cursor.record()), counters);
    return counters;
}

void rebuild_cost_centres(store::Database& db) {
    const auto chart = zjisti_strediska_v_osnove(db);
    const auto outputs = zjisti_strediska_ve_vykonech(db);
    const QString table = QStringLiteral("Stredisk");
    db.transaction(
        [&] {
            std::array<bool, centre_count> present{};
            // Deleting by key while walking a snapshot of the keys keeps every other row visited.
            QList<std::pair<qint64, int>> keys;
            for (const store::Record& r :
                 db.query(QStringLiteral("SELECT Pocitadlo, Stred FROM Stredisk")).all())
                keys.append({r.value(0).toLongLong(), r.integer(QStringLiteral("Stred"))});
            for (const auto& [key, centre] : keys) {
                const bool counted = centre >= 0 && centre < centre_count;
                if (counted && (chart[centre] != 0 || outputs[centre] != 0)) {
                    db.exec(
                        QStringLiteral("UPDATE Stredisk SET Poc_osn = ?, Poc_vyk = ? WHERE Pocitadlo = ?"),
                        {chart[centre], outputs[centre], key});
                } else {
                    db.exec(QStringLiteral("DELETE FROM Stredisk WHERE Pocitadlo = ?"), {key});
                }
                if (counted) present[centre] = true;
            }
            for (int centre = 0; centre < centre_count; ++centre) {
                if (present[centre] || (chart[centre] == 0 && outputs[centre] == 0)) continue;
                db.insert(table, {{QStringLiteral("Stred"), centre},
                                  {QStringLiteral("Poc_osn"), chart[centre]},
                                  {QStringLiteral("Poc_vyk"), outputs[centre]}});
            }
        },
        {table});
}

} // namespace morvel::ledger
