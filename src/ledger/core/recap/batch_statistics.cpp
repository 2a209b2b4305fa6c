#include "ledger/core/recap/batch_statistics.h"

#include "ledger/core/tables/journal_table.h"
#include "platform/store/database.h"
#include "shared/core/amounts.h"

namespace morvel::ledger {

namespace {

// The batch's last row in the order of By_Tr1 is its highest row number.
const QString kBatches = QStringLiteral(
    "SELECT s.Davka, s.Pocet, s.MD, s.Dal, u.Puvod"
    "  FROM (SELECT COALESCE(Davka, 0) AS Davka, COUNT(*) AS Pocet, SUM(Kcs_MD) AS MD, SUM(Kcs_Dal) AS Dal,"
    "               MAX(Pocitadlo) AS Posledni"
    "          FROM Uctovano WHERE Rok_zuctovani = ? AND Mesic_zuctovani = ?"
    "         GROUP BY COALESCE(Davka, 0)) s"
    "  JOIN Uctovano u ON u.Pocitadlo = s.Posledni"
    " ORDER BY s.Davka");

double to_haller(double x) {
    return round_to(2, false, x);
}

} // namespace

MonthStatistics month_statistics(store::Database& db, int year, int month) {
    MonthStatistics m;
    m.month = month;
    m.year = year;
    if (!db.tableExists(journal_table_name)) return m;
    store::Query q = db.query(kBatches, {year, month});
    while (q.next()) {
        BatchStatistics b{q.value(0).toInt(), q.value(1).toInt(), to_haller(q.value(2).toDouble()),
                          to_haller(q.value(3).toDouble()), q.value(4).toString()};
        m.rows += b.rows;
        m.debit += b.debit;
        m.credit += b.credit;
        m.batches << b;
    }
    m.debit = to_haller(m.debit);
    m.credit = to_haller(m.credit);
    return m;
}

} // namespace morvel::ledger
