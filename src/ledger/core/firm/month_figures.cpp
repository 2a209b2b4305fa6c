/*
 * Rebuilds the session's month figures, next batch numbers and journal row count. Everything is
 * first set back to empty, then one grouped statement over the journal is read bucket by bucket
 * into arrays indexed by month 0-12. Each next batch follows from the highest batch stored just
 * before it, so the two arrays stay in step.
 */
#include "ledger/core/firm/month_figures.h"

#include "ledger/core/ledger_session.h"
#include "ledger/core/tables/journal_table.h"
#include "platform/date_value.h"

namespace morvel::ledger {

namespace {

// One row per month bucket (-1 collects the rows of later years, so the journal's row count comes
// from the same pass), joined to the newest row with an account for its entry time.
const QString kMonthFigures =
    QStringLiteral("SELECT g.Mesic, g.Radku, g.Radku_s_uctem, g.Davka, g.MD, g.Dal, u.Datum_Zapisu"
                   "  FROM (SELECT CASE WHEN COALESCE(Rok_zuctovani, 0) < ?1 THEN 0"
                   "                    WHEN COALESCE(Rok_zuctovani, 0) > ?1 THEN -1"
                   "                    ELSE COALESCE(Mesic_zuctovani, 0) END AS Mesic,"
                   "               COUNT(*) AS Radku,"
                   "               SUM(CASE WHEN COALESCE(Su, 0) <> 0 THEN 1 ELSE 0 END) AS Radku_s_uctem,"
                   "               MAX(CASE WHEN COALESCE(Su, 0) <> 0 THEN Davka END) AS Davka,"
                   "               SUM(CASE WHEN COALESCE(Su, 0) <> 0 THEN Kcs_MD END) AS MD,"
                   "               SUM(CASE WHEN COALESCE(Su, 0) <> 0 THEN Kcs_Dal END) AS Dal,"
                   "               MAX(CASE WHEN COALESCE(Su, 0) <> 0 THEN Pocitadlo END) AS Posledni"
                   "          FROM Uctovano GROUP BY 1) g"
                   "  LEFT JOIN Uctovano u ON u.Pocitadlo = g.Posledni");

// A month without rows gets no bucket from the statement, so its next batch of 1 has to come from
// here.
void reset(LedgerSession& session) {
    session.months.fill(MonthFigures{});
    session.nextBatch.fill(1);
    session.journalRows = 0;
}

} // namespace

// 5 March 2026 at 14:07:09 gives "5.3.2026 14:07:09". With a four-digit year the longest text has
// 19 characters, so the cut leaves it whole.
QString entry_time_text(const DateValue& moment) {
    if (moment.isNull()) return {};
    const QDateTime at = moment.dateTime();
    QString text = at.date().toString(QStringLiteral("d.M.yyyy"));
    if (at.time() != QTime(0, 0)) text += at.time().toString(QStringLiteral(" H:mm:ss"));
    return text.left(20);
}

void Nacti_ucetni_pripady(LedgerSession& session) {
    reset(session);
    store::Database& db = session.database();
    // The reset has already run, so both early exits leave zero figures, not those of an earlier
    // read.
    if (session.interrupted || !db.tableExists(journal_table_name)) return;

    store::Query q = db.query(kMonthFigures, {session.year});
    while (q.next()) {
        const int month = q.value(0).toInt();
        // Added before the month check so that bucket -1 counts: for 2026, a row of 2027 raises
        // the total but enters no month.
        session.journalRows += q.value(1).toInt();
        if (month < 0 || month > 12) continue; // later years, or a month that no posting writes
        MonthFigures& f = session.months[month];
        f.rows = q.value(1).toInt();
        f.rowsWithAccount = q.value(2).toInt();
        // Without a row with an account MAX is NULL and reads as 0; negative batches are raised to
        // 0 too, so the next batch is at least 1.
        f.highestBatch = std::max(0, q.value(3).toInt());
        f.debit = q.value(4).toDouble();
        f.credit = q.value(5).toDouble();
        f.lastEntry = entry_time_text(q.record().date(QStringLiteral("Datum_Zapisu")));
        session.nextBatch[month] = f.highestBatch + 1;
    }
}

} // namespace morvel::ledger
