#pragma once
#include <QStringList>
#include <functional>

namespace morvel::payroll {

struct PayrollSettingsRecord;

// The items the summary statistics offer, none chosen ("ne" at the end): the five time lines
// "51:   -dny odpracované       ne" .. "55:   -hodiny vedl.poměr     ne", then every column of
// the used modules in module order as "01: 03-<name cut or padded to 20>  ne". An optional
// module without a column offers nothing.
QStringList summary_statistics_items(const PayrollSettingsRecord& layout, const std::function<QString(int)>& column_name);

} // namespace morvel::payroll
