/*
 * Gives a posting its batch number: the one the caller joins if there is one, otherwise the number
 * the rule's kind yields from the month's journal rows. A joined batch is returned without reading
 * the journal.
 */
#include "ledger/core/posting/batch_rule.h"

#include "ledger/core/posting/free_batch.h"
#include "ledger/core/tables/journal_table.h"
#include "platform/store/database.h"

namespace morvel::ledger {

int take_batch(store::Database& ledger_db, int year, int month, const BatchRule& rule) {
    if (rule.join > 0) return rule.join;
    if (rule.kind == BatchRule::Kind::FirstFree) return free_batch(ledger_db, year, month);
    const QString counted = rule.only_rows_with_account ? QStringLiteral(" AND Su <> 0") : QString();
    const QVariant highest = ledger_db.scalar(
        QStringLiteral("SELECT MAX(Davka) FROM %1 WHERE Rok_zuctovani = ? AND Mesic_zuctovani = ?%2")
            .arg(journal_table_name, counted),
        {year, month});
    // MAX over no rows is NULL, which makes 1 the first batch of a month.
    return highest.isNull() ? 1 : highest.toInt() + 1;
}

} // namespace morvel::ledger
