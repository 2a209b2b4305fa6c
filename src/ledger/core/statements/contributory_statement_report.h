#pragma once
#include "ledger/core/firm/firm_setup.h"
#include "ledger/core/statements/contributory_statements.h"
#include "platform/report/data_sources.h"

namespace morvel::ledger {

// What the templates uc_rozvaha_1 (assets), uc_rozvaha_2 (liabilities) and uc_vykaz (income
// statement) print: the rows as the dataset "frxDBDataset1" and the firm's lines and "KeDni" as
// typed values.
inline const QString contributory_dataset = QStringLiteral("frxDBDataset1");

report::DataSources contributory_balance_sources(const QList<ContributoryBalanceRow>& rows, const QString& side,
                                                 const FirmSetup& firm, int year, int month);
report::DataSources contributory_income_sources(const QList<ContributoryIncomeRow>& rows, const FirmSetup& firm,
                                                int year, int month);

// The row's printed label: "A.", "A.I.", "A.I.1."; the side's total has none.
QString contributory_balance_label(const ContributoryBalanceRow& row);
QString contributory_income_label(const ContributoryIncomeRow& row);

} // namespace morvel::ledger
