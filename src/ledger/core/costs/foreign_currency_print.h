#pragma once
#include "ledger/core/costs/foreign_currency.h"
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"

#include <QDateTime>

namespace morvel::ledger {

struct FirmSetup;

// "cizí měna" (TForm78): "ZÚČTOVÁNÍ  CIZÍ  MĚNY" of the operative list in its order.
report::Report currency_entries_report();
report::DataSources currency_entries_sources(const QList<CurrencyEntry>& entries, const QString& description,
                                             const QString& order, const FirmSetup& firm, int year,
                                             const QDateTime& printed = QDateTime::currentDateTime());

} // namespace morvel::ledger
