#pragma once
#include <QString>

namespace morvel::demo {

// The ledger files every module of the demonstration firm needs to open at once: the ledger's
// empty tables and a control record with the usual accounts of a Czech business (customers 311,
// suppliers 321, VAT 343, cash 211, costs 5xx, revenues 6xx), the VAT analytic accounts the
// invoice posting credits, the centres and outputs, the journal and the cost accounting. What
// already exists is left as it is.
void complete_demo_ledger(const QString& ledger_folder, int year, const QString& templates_folder);

} // namespace morvel::demo
