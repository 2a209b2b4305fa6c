#pragma once
#include "assets/core/prints/asset_print_selection.h"
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"

#include <QDateTime>

namespace morvel::ledger {
struct FirmSetup;
}

namespace morvel::assets {

// The register's lists at the end of the chosen month: the wide list (TForm8, one line an asset on
// 400 x 305 mm), the narrow one (TForm11, a block an asset on A4) and the summary (TForm9, only the
// subtotals and the total), each with up to three subtotal levels and the grand total.
enum class AssetListKind { Wide, Narrow, Summary };

report::Report asset_list_report(AssetListKind kind, const AssetPrintFilter& filter);
report::DataSources asset_list_sources(const QList<AssetAtMonth>& assets, AssetListKind kind,
                                       const AssetPrintFilter& filter, const ledger::FirmSetup& firm, int year,
                                       const QDateTime& printed = QDateTime::currentDateTime());

// "...   " for an amount within 0.001 of nothing (`spaces` after the dots), else "1 234,50".
QString dotted_amount(double amount, int spaces = 3);
// A custom page with 10 mm margins.
report::PageSetup asset_page(double width, double height);

} // namespace morvel::assets
