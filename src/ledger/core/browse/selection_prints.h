#pragma once
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"

#include <QDateTime>

namespace morvel::store {
class TableCursor;
}

namespace morvel::ledger {

struct FirmSetup;

// The prints of the filtered rows ("výběr položek"): the narrow one on A4 (TForm44) with one
// amount per line, the wide one on 360 × 305 mm paper (TForm45) with both amounts, origin,
// invoice, calculation unit and natural units.
report::Report narrow_selection_report();
report::Report wide_selection_report();

// The work table's rows in the cursor's order (master "polozky"), the firm, the titles and the
// sums of the chosen print.
struct SelectionHeading {
    QString title;        // "VÝBĚR  Z  POLOŽEK  (běžný  rok)"
    QString description;  // "OMEZENÍ: ..." or "BEZ  OMEZENÍ"
    int year = 0;
};
report::DataSources selection_sources(store::TableCursor& rows, const SelectionHeading& heading,
                                      const FirmSetup& firm, const QDateTime& printed, bool wide);

// The account parts of a line: "501/001-02 105", "..." for account 0, " ..." for analytic 0,
// nothing for cost centre or output 0.
QString selection_account_text(int su, int au, int centre, int output);

} // namespace morvel::ledger
