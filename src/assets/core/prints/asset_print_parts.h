#pragma once
#include "platform/report/data_sources.h"
#include "platform/report/report_builder.h"

#include <QDateTime>

namespace morvel::assets {

// The signature lines of the stocktaking committee under a small-asset print, from `y` mm.
void add_signature_block(report::ReportBuilder& b, double y);
// "<<<  konec tisku  >>>" across `width` mm at `y` and the signature lines under it.
void add_print_end(report::ReportBuilder& b, double y, double width);
// The page footer "Konec stránky: " with the page number, at the right of `width` mm.
void add_page_number_footer(report::ReportBuilder& b, double width);
// "..." for 0, the number otherwise.
QString dots_for_zero(int value);
// An amount as the prints show it: two decimals, "1 234,50".
QString print_amount(double amount);
// The dataset fields of the group keys of sum levels 1-3: "uroven1", "uroven2", "uroven3".
QStringList sum_level_fields();
// The variables "datum", "cas" and "rok" of a print's head.
void set_print_moment(report::DataSources& sources, const QDateTime& printed, int year);

} // namespace morvel::assets
