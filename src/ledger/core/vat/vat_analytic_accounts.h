#pragma once
#include "shared/core/vat_rates.h"

#include <QList>
#include <QString>

namespace morvel::ledger {

// The analytic accounts of the VAT account that the entry reads the kind of supply from: the
// rate itself for a domestic supply, the rate + 100 an acquisition of goods from another EU
// state, + 200 a service from the EU, + 300 an import, + 400 the reverse charge as recipient.
// A debit line on one of them is the deduction, a credit line the tax due.
struct VatAnalyticAccount {
    int au = 0;
    QString name;
};

inline constexpr int vat_supply_offsets[] = {0, 100, 200, 300, 400};

// The analytic accounts for every whole positive rate of `rates`, rate by rate in offset order;
// a rate with decimals cannot be an analytic account and is left out.
QList<VatAnalyticAccount> vat_analytic_accounts(const VatRateSet& rates);

} // namespace morvel::ledger
