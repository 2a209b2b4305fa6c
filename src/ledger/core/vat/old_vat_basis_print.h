#pragma once
#include "ledger/core/firm/firm_setup.h"
#include "ledger/core/vat/old_vat_basis.h"
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"

namespace morvel::ledger {

// What the print shows besides the items: the period and, when the ledger follows VAT on an
// account, that account's turnovers in the period and its balance at the period's end.
struct OldVatBasisPrint {
    int year = 0;
    int from = 1, to = 1;
    int vat_account = 0;
    double sales_turnover = 0;     // credit on the VAT account's rate analytics
    double purchase_turnover = 0;  // debit
    double balance = 0;            // debit minus credit up to the last month, opening included
};

// The turnovers and the balance of the ledger's VAT account for the print.
OldVatBasisPrint old_vat_basis_account(store::Database& db, int year, int from, int to, const VatRowRules& rules);

// "podklady pro DPH": the items under their groups with code and group totals, warnings per item
// and the difference of sales and purchases.
report::Report old_vat_basis_report();
report::DataSources old_vat_basis_sources(const QList<OldVatItem>& items, const OldVatBasisPrint& print,
                                          const FirmSetup& firm);
// The printed lines as the report's dataset holds them (for reading back).
QList<QStringList> old_vat_basis_lines(const QList<OldVatItem>& items, const OldVatBasisPrint& print);

} // namespace morvel::ledger
