#pragma once
#include "ledger/core/saldo/saldo_print.h"

namespace morvel::ledger {

// The three prints of the saldokonto's accounting state at a month end: "sestava Ú" (TForm35),
// the first "sestava Š" (A, TForm90) and the second (B, TForm98).
enum class AccountingLayout { U, A, B };

// "Třídění" of the accounting state: the work table's order and whether partners form groups.
enum class AccountingSort {
    Invoice,         // "SU - AU - CFA", By_Tr2, no partner groups
    Partner,         // "SU - AU - dod/odb - CFA", By_Tr3
    PartnerAddress,  // "SU - AU - dod/odb - 1.ř.adresy -CFA", By_Tr16
};
QString accounting_sort_index(AccountingSort sort);

struct AccountingStatePrint {
    AccountingLayout layout = AccountingLayout::U;
    AccountingSort sort = AccountingSort::Invoice;
    bool itemised = true;  // "položkově"; "sumarizovaně" prints the totals only
    int month = 1, year = 0;
    QString month_text;    // the month list's text, "březen 2026"
};

// The columns of the layout (the recapitulation's too) and its report on the layout's page.
QList<SaldoColumn> accounting_state_columns(const AccountingStatePrint& print);
report::Report accounting_state_report(const AccountingStatePrint& print);
QString accounting_state_title(const QString& month_text);

} // namespace morvel::ledger
