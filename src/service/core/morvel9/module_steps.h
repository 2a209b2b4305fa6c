#pragma once
#include "service/core/morvel9/table_step.h"

namespace morvel::service {

// The other modules' tables in the export (invoicing, fixed assets, livestock, payroll, stock), in
// the order of the window's boxes. The livestock group movements have no step.
const QList<TableStep>& module_table_steps();

// The kind of a stock movement the target keeps: 3 transfer, 2 invoiced issue, 1 issue, 0 receipt.
int stock_movement_kind(const stock::StockControlRecord& record, int movement);
// Whether a material group is one the stock prepares for invoicing.
bool material_group_invoiced(const stock::StockControlRecord& record, int group);
// A gross-wage row's day and month ("05.03.") in the export year; null unless the trimmed text
// has six characters. Six characters that form no date end the export with ActionError.
QVariant gross_wage_date(const QString& day_and_month, int year);

} // namespace morvel::service
