#pragma once
#include "livestock/core/posting/posting_prints.h"
#include "platform/date_value.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace morvel::store {
class Database;
}

namespace morvel::livestock {

class LivestockCodeLists;

// "Od" and "Do" of the document lists: empty from is 0, empty to 99999999; to below from is refused.
struct DocumentInterval {
    qint64 from = 0, to = 99999999;
    QString fault;  // "Nestandardní zadání intervalu pro čísla dokladů."
    bool limited() const { return from != 0 || to != 99999999; }
    bool holds(qint64 document) const { return document >= from && document <= to; }
};
DocumentInterval document_interval(const QString& from, const QString& to);

// A movement of the month under its document: group rows as stored, an animal's entry with 1 piece
// and its removal with -1 and the values it left with, and one row per document, category and
// stable for the month's weight gains, dated the month's last day.
struct DocumentListRow {
    qint64 document = 0;
    DateValue date;
    int category = 0, stable = 0, movement = 0;
    QString text;
    double number = 0;  // inventory number; 0 for group rows and gains
    int pieces = 0;
    double kg = 0, amount = 0;
};

// Called after each row read with the rows read and the table's count; false stops the reading.
using ReadProgress = std::function<bool(int done, int total)>;

// The month's rows within the interval in the order of the list (document, date, category,
// stable, reading); nothing when stopped.
std::optional<QList<DocumentListRow>> document_list_rows(store::Database& db, int month, int year,
                                                         const DocumentInterval& interval, int gain_movement,
                                                         const ReadProgress& progress = {});

// Every document number of the month once, ascending; nothing when stopped.
std::optional<QList<qint64>> month_documents(store::Database& db, int month, const ReadProgress& progress = {});
// Consecutive numbers joined into runs: 1, 2, 3, 5, 7, 8 -> "1-3", "5", "7-8".
QStringList document_runs(const QList<qint64>& documents);

// TForm58 "seznam dokladů": the rows grouped by document.
report::Report document_list_report(const LivestockPrintHead& head, int month, const DocumentInterval& interval);
report::DataSources document_list_sources(const QList<DocumentListRow>& rows, const LivestockCodeLists& lists);
// The price column: the row's amount for a category priced per piece, else the amount per kilogram.
double document_list_price(const DocumentListRow& row, const LivestockCodeLists& lists);

} // namespace morvel::livestock
