#include "ledger/firm/month_figures.h"

#include "ledger/ledger_session.h"
#include "ledger/tables/journal_table.h"
#include "platform/date_value.h"

#include <QHash>

namespace morvel::ledger {

namespace {

// One row per month bucket: -1 collects the rows of later years so the total comes from the
// same pass over the journal.
const QString kMonthTotals = QStringLiteral(
    "SELECT CASE WHEN COALESCE(Rok_zuctovani, 0) < ?1 THEN 0"
    "            WHEN COALESCE(Rok_zuctovani, 0) > ?1 THEN -1"
    "            ELSE COALESCE(Mesic_zuctovani, 0) END AS Mesic,"
    "       COUNT(*),"
    "       SUM(CASE WHEN COALESCE(Su, 0) <> 0 THEN 1 ELSE 0 END),"
    "       MAX(CASE WHEN COALESCE(Su, 0) <> 0 THEN Davka END),"
    "       SUM(CASE WHEN COALESCE(Su, 0) <> 0 THEN Kcs_MD END),"
    "       SUM(CASE WHEN COALESCE(Su, 0) <> 0 THEN Kcs_Dal END),"
    "       MAX(CASE WHEN COALESCE(Su, 0) <> 0 THEN Pocitadlo END)"
    "  FROM Uctovano GROUP BY 1");

void reset(LedgerSession& session) {
    session.months.fill(MonthFigures{});
    session.nextBatch.fill(1);
    session.journalRows = 0;
}

// Entry times of the last row with an account of each month, by row number.
QHash<qint64, QString> entry_times(store::Database& db, const QList<qint64>& rows) {
    QHash<qint64, QString> times;
    if (rows.isEmpty()) return times;
    QStringList marks;
    QVariantList params;
    for (qint64 row : rows) {
        marks << QStringLiteral("?");
        params << row;
    }
    store::Query q = db.query(
        QStringLiteral("SELECT Pocitadlo, Datum_Zapisu FROM Uctovano WHERE Pocitadlo IN (%1)").arg(marks.join(',')),
        params);
    while (q.next()) times.insert(q.value(0).toLongLong(), entry_time_text(q.record().date(QStringLiteral("Datum_Zapisu"))));
    return times;
}

} // namespace

QString entry_time_text(const DateValue& moment) {
    if (moment.isNull()) return {};
    const QDateTime at = moment.dateTime();
    QString text = at.date().toString(QStringLiteral("d.M.yyyy"));
    if (at.time() != QTime(0, 0)) text += at.time().toString(QStringLiteral(" hh:mm:ss"));
    return text.left(20);
}

void Nacti_ucetni_pripady(LedgerSession& session) {
    reset(session);
    store::Database& db = session.database();
    if (session.interrupted || !db.tableExists(journal_table_name)) return;

    QHash<int, qint64> lastRowOfMonth;
    store::Query q = db.query(kMonthTotals, {session.year});
    while (q.next()) {
        const int month = q.value(0).toInt();
        session.journalRows += q.value(1).toInt();
        if (month < 0 || month > 12) continue;  // later years, or a month that no posting writes
        MonthFigures& f = session.months[month];
        f.rows = q.value(1).toInt();
        f.rowsWithAccount = q.value(2).toInt();
        f.highestBatch = std::max(0, q.value(3).toInt());
        f.debit = q.value(4).toDouble();
        f.credit = q.value(5).toDouble();
        session.nextBatch[month] = f.highestBatch + 1;
        if (!q.value(6).isNull()) lastRowOfMonth.insert(month, q.value(6).toLongLong());
    }
    const QHash<qint64, QString> times = entry_times(db, lastRowOfMonth.values());
    for (auto it = lastRowOfMonth.cbegin(); it != lastRowOfMonth.cend(); ++it)
        session.months[it.key()].lastEntry = times.value(it.value());
}

} // namespace morvel::ledger
