#pragma once
#include <QList>
#include <QString>

namespace morvel::ledger {

// One item of the browse window's order list: its text and the journal index it names
// (empty: the primary order by `Pocitadlo`).
struct JournalSortOrder {
    QString text;
    QString index;
};

// The eleven orders in list order. Items 4 and 5 name `By_Tr5` and `By_Tr4` crosswise, as users know them.
const QList<JournalSortOrder>& journal_sort_orders();

// The row-count label: the count grouped by thousands, no decimals, then " záznamů".
QString journal_count_text(qint64 rows);

} // namespace morvel::ledger
