#pragma once
#include "ledger/core/browse/journal_filter.h"
#include "ledger/core/run_progress.h"

#include "platform/store/field_def.h"

#include <QList>

namespace morvel::store {
class TableCursor;
}

namespace morvel::ledger {

class WorkTable;

// The work table of one filter run: `Pocitadlo_hlavni` numbers the rows in the order they were
// copied, `Pocitadlo` is the journal row's number; the journal's columns follow, and the
// indexes `By_Tr1`..`By_Tr10` order it as the journal's indexes of those names do.
store::TableDef filter_table_def();

// One item of the list's order ("Třídění"): its text and the work table's index (empty: the
// order of copying).
struct SelectionOrder {
    QString text;
    QString index;
};
const QList<SelectionOrder>& selection_orders();

// `Nacti_soubor_pro_filtr`: copies every journal row that the bounds select into the work table,
// in the order the journal cursor walks, and returns the browse to its row. Progress counts the
// journal's rows; false when the user stopped the run (the table then holds part of the rows).
bool fill_filter_table(store::TableCursor& journal, const FilterBounds& bounds, int accounting_year,
                       const WorkTable& table, const RunProgress& progress = {});

} // namespace morvel::ledger
