/*
 * Condenses the document numbers of a month into gapless runs: month_document_numbers supplies
 * them ascending, number_runs joins neighbours, and runs_text writes the result out.
 */
#include "ledger/core/documents/document_runs.h"

#include "ledger/core/tables/journal_table.h"
#include "platform/store/database.h"

namespace morvel::ledger {

QList<NumberRun> number_runs(const QList<qint64>& ascending) {
    QList<NumberRun> runs;
    NumberRun current;
    if (!ascending.isEmpty()) current = {ascending.first(), ascending.first()};
    for (const qint64 number : ascending) {
        // A number equal to current.last takes neither branch, which covers repeats and the first
        // number itself: 3, 4, 4, 7 gives 3 - 4 and 7 - 7.
        if (number == current.last + 1) {
            current.last = number;
        } else if (number > current.last + 1) {
            runs << current;
            current = {number, number};
        }
    }
    // The last run is still open when the loop ends, so it is added here.
    runs << current;
    return runs;
}

QList<qint64> month_document_numbers(store::Database& db, int year, int month) {
    QList<qint64> numbers;
    store::Query q = db.query(QStringLiteral("SELECT DISTINCT Doklad FROM %1 WHERE Rok_zuctovani = ? AND "
                                             "Mesic_zuctovani = ? AND Doklad IS NOT NULL ORDER BY Doklad")
                                  .arg(journal_table_name),
                              {year, month});
    while (q.next())
        numbers << q.int64(0);
    return numbers;
}

QString runs_text(const QList<NumberRun>& runs) {
    QString text;
    for (const NumberRun& r : runs)
        text += QChar(13) + QString::number(r.first) + QStringLiteral(" - ") + QString::number(r.last);
    return text;
}

} // namespace morvel::ledger
