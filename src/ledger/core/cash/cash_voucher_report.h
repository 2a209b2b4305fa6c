#pragma once
#include "ledger/core/cash/cash_voucher_table.h"
#include "ledger/core/firm/firm_setup.h"
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"

#include <QDateTime>

namespace morvel::ledger {

struct VatRates;

// The printed cash vouchers: one block a stored voucher, two to an A4 page, the accounting lines
// in a fixed-pitch font so that their columns align.

// Dataset "pokladna" of the vouchers and the header variables (firm, rates read now, the print's
// date and time, the year).
report::DataSources cash_voucher_sources(const QList<StoredVoucher>& vouchers, const FirmSetup& firm,
                                         const VatRates& rates, int year, const QDateTime& printed);
report::Report cash_voucher_report();

} // namespace morvel::ledger
