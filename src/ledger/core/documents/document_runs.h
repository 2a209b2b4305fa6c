#pragma once
#include <QList>
#include <QString>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

// The runs of consecutive document numbers posted in one month ("Přehled dokladů za období").

struct NumberRun {
    qint64 first = 0, last = 0;
    friend bool operator==(const NumberRun&, const NumberRun&) = default;
};

// Numbers in ascending order (repeats allowed) to runs; no number gives the one run 0 - 0.
QList<NumberRun> number_runs(const QList<qint64>& ascending);
// The journal's document numbers of `year` and `month`, ascending.
QList<qint64> month_document_numbers(store::Database& ledger_db, int year, int month);
// The report text `vystup`: a carriage return before each run, "first - last".
QString runs_text(const QList<NumberRun>& runs);

} // namespace morvel::ledger
