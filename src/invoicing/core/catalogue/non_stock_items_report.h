#pragma once
#include "invoicing/core/catalogue/non_stock_items.h"
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"

namespace morvel::invoicing {

// The printed list of non-stock items: dataset "FNeskladovePolozky" and the year as `roro`.
report::DataSources non_stock_items_sources(const QList<NonStockItem>& items, int year);
report::Report non_stock_items_report();

} // namespace morvel::invoicing
