#pragma once
#include "ledger/core/browse/journal_filter.h"
#include "ledger/core/run_progress.h"

#include "platform/store/field_def.h"

#include <QList>

namespace morvel::store {
class Database;
class TableCursor;
} // namespace morvel::store

namespace morvel::ledger {

class WorkTable;

// The work table of one filter run: `Pocitadlo_hlavni` numbers the rows in the order they were
// copied, `Pocitadlo` is the journal row's number; the journal's columns follow.
store::TableDef filter_table_def();
// The indexes `By_Tr1`..`By_Tr10` that order the work table as the journal's indexes of those
// names order the journal. Each is built when the list first shows that order: one index over
// the copied rows costs little, ten kept up row by row would double the run.
QList<store::IndexDef> order_indexes();
void ensure_order_index(store::Database& db, const QString& workTable, const QString& indexName);

// One item of the list's order ("Třídění"): its text and the work table's index (empty: the
// order of copying).
struct SelectionOrder {
    QString text;
    QString index;
};
const QList<SelectionOrder>& selection_orders();

// `Nacti_soubor_pro_filtr`: copies every journal row that the bounds select into the work table,
// in the order the journal cursor walks, and returns the browse to its row. A cursor in the order
// of writing is not read at all: the rows are copied straight from the journal in that order.
// Progress counts the journal's rows; false when the user stopped the run (the table then holds
// part of the rows).
bool fill_filter_table(store::TableCursor& journal, const FilterBounds& bounds, int accounting_year,
                       const WorkTable& table, const RunProgress& progress = {});

} // namespace morvel::ledger
