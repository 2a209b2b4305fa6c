#pragma once
#include "ledger/core/saldo/partner_addresses.h"
#include "ledger/core/saldo/saldo_print.h"
#include "ledger/core/saldo/saldo_row.h"

namespace morvel::ledger {

// "ÚČETNÍ  SOUPIS  POHLEDÁVEK  A  DLUHŮ" (TForm95): per open-item account and partner the state at
// the first day of the month, the month's turnover and the state at its last day.
struct AccountingListPeriod {
    int month = 1, year = 0;
    QString month_text;  // the month list's text, "březen 2026"
};

// The work table's rows ordered by account and partner (By_Tr3).
SaldoPrintLines accounting_list_lines(const std::vector<SaldoRow>& rows, const PartnerAddresses& addresses,
                                      const AccountingListPeriod& period);
report::Report accounting_list_report(const AccountingListPeriod& period);
inline const QString accounting_list_title = QStringLiteral("ÚČETNÍ  SOUPIS  POHLEDÁVEK  A  DLUHŮ");
// "k  31.03.2026"
QString accounting_list_date(const AccountingListPeriod& period);

} // namespace morvel::ledger
