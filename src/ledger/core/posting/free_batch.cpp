/*
 * Finds the batch number for a new journal entry by walking the month's batches upwards from the
 * lowest until the run breaks. Batches 3, 4, 6 give 5.
 */
#include "ledger/core/posting/free_batch.h"

#include "ledger/core/tables/journal_table.h"
#include "platform/store/database.h"

namespace morvel::ledger {

int free_batch(const QList<int>& batches) {
    if (batches.isEmpty()) return 1;
    int batch = batches.first();
    for (qsizetype i = 1; i < batches.size(); ++i) {
        if (batches[i] != batch + 1) break;
        batch = batches[i];
    }
    return batch + 1;
}

int free_batch(store::Database& ledger_db, int year, int month) {
    // The walk needs DISTINCT and the ordering: with 3, 3, 4 it would stop at the second 3 and
    // return 4, which is taken.
    store::Query q = ledger_db.query(
        QStringLiteral("SELECT DISTINCT Davka FROM %1 WHERE Rok_zuctovani = ? AND Mesic_zuctovani = ? "
                       "AND Davka IS NOT NULL ORDER BY Davka")
            .arg(journal_table_name),
        {year, month});
    QList<int> batches;
    while (q.next())
        batches << q.value(0).toInt();
    return free_batch(batches);
}

} // namespace morvel::ledger
