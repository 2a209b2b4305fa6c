#pragma once
#include "payroll/core/code_lists/insurers.h"
#include "payroll/core/control/bank_record.h"
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"

#include <QDateTime>
#include <array>

namespace morvel::ledger {
struct FirmSetup;
}

namespace morvel::payroll {

// "ZÁKLADNÍ  BANKOVNÍ  ÚČTY": the remittances' payees and every insurer's and fund's connection,
// one group a kind of payment under its heading.
report::Report basic_accounts_report();

// Its lines (dataset "radky": kod, skupina, Ucet, Kod_banky, Variabilni, Konstantni,
// jmeno_pojistovny) by kind, then in the order given: social insurance (1), the insurers (2), the
// advance tax (3), the withholding tax (4) and union dues (5); payees without account included.
report::DataSources basic_accounts_print_sources(const std::array<BankPayee, 4>& payees, const QList<Insurer>& insurers,
                                                 const ledger::FirmSetup& firm, int year, const QDateTime& printed);

} // namespace morvel::payroll
