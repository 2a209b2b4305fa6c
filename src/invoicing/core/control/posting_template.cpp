#include "invoicing/core/control/posting_template.h"

#include "ledger/core/control/ledger_control_record.h"
#include "ledger/core/entry/entry_text_rules.h"

namespace morvel::invoicing {

void adjust_posting_template(PostingTemplate& accounts, const ledger::LedgerControlRecord& control,
                             const VatRateSet& rates) {
    const QString vat_account = QString::number(control.vat_account);
    if (accounts[3][4] != vat_account) {
        accounts[5] = accounts[4];
        accounts[4] = accounts[3];
        accounts[3] = PostingTemplateRow{};
    }
    accounts[0][0] = QString::number(control.customers_account);
    const double rate[3] = {rates.basic, rates.reduced1, rates.reduced2};
    for (int row = 1; row <= 3; ++row) {
        accounts[row][4] = vat_account;
        accounts[row][5] = ledger::rate_text(rate[row - 1]);
    }
    for (PostingTemplateRow& row : accounts)
        for (QString& entry : row) entry = entry.left(3);
}

} // namespace morvel::invoicing
