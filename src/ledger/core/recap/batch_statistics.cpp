#include "ledger/core/recap/batch_statistics.h"

#include "ledger/core/tables/journal_table.h"
#include "platform/store/database.h"
#include "shared/core/amounts.h"

namespace morvel::ledger {

namespace {

// The batch's last row in the order of By_Tr1 is its highest row number. Amounts are summed in
// whole hallers, so that many rows gather no binary noise.
const QString kBatches = QStringLiteral(
    "SELECT s.Davka, s.Pocet, s.MD, s.Dal, u.Puvod"
    "  FROM (SELECT COALESCE(Davka, 0) AS Davka, COUNT(*) AS Pocet,"
    "               SUM(CAST(ROUND(COALESCE(Kcs_MD, 0) * 100) AS INTEGER)) AS MD,"
    "               SUM(CAST(ROUND(COALESCE(Kcs_Dal, 0) * 100) AS INTEGER)) AS Dal,"
    "               MAX(Pocitadlo) AS Posledni"
    "          FROM Uctovano WHERE Rok_zuctovani = ? AND Mesic_zuctovani = ?"
    "         GROUP BY COALESCE(Davka, 0)) s"
    "  JOIN Uctovano u ON u.Pocitadlo = s.Posledni"
    " ORDER BY s.Davka");

double from_hallers(const QVariant& hallers) { return static_cast<double>(hallers.toLongLong()) / 100; }

} // namespace

MonthStatistics month_statistics(store::Database& db, int year, int month) {
    MonthStatistics m;
    m.month = month;
    m.year = year;
    if (!db.tableExists(journal_table_name)) return m;
    store::Query q = db.query(kBatches, {year, month});
    AmountSum debit, credit;
    while (q.next()) {
        BatchStatistics b{q.value(0).toInt(), q.value(1).toInt(), from_hallers(q.value(2)), from_hallers(q.value(3)),
                          q.value(4).toString()};
        m.rows += b.rows;
        debit.add(b.debit);
        credit.add(b.credit);
        m.batches << b;
    }
    m.debit = debit.value();
    m.credit = credit.value();
    return m;
}

} // namespace morvel::ledger
