/*
 * Builds the accounts by crossing each usable VAT rate with five kinds of supply, where one index
 * picks both the number offset and the name suffix.
 */
#include "ledger/core/vat/vat_analytic_accounts.h"

#include "ledger/core/entry/entry_text_rules.h"

namespace morvel::ledger {

QList<VatAnalyticAccount> vat_analytic_accounts(const VatRateSet& rates) {
    static const char* const kinds[] = {"", " pořízení zboží z EU", " služby z EU", " dovoz zboží",
                                        " přenesená povinnost"};
    QList<VatAnalyticAccount> accounts;
    QList<int> seen;
    for (const double rate : {rates.basic, rates.reduced1, rates.reduced2}) {
        const int whole = static_cast<int>(rate);
        // 12.5 truncates to 12 and is dropped because the two differ; a rate equal to an earlier
        // one would only repeat its five accounts.
        if (whole <= 0 || whole != rate || seen.contains(whole)) continue;
        seen << whole;
        for (int k = 0; k < 5; ++k)
            accounts << VatAnalyticAccount{whole + vat_supply_offsets[k],
                                           QStringLiteral("DPH %1 %").arg(rate_text(rate)) + QString::fromUtf8(kinds[k])};
    }
    return accounts;
}

} // namespace morvel::ledger
