#pragma once
#include "payroll/core/payments/deduction_breakdown.h"
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"

#include <QDateTime>

namespace morvel::ledger {
struct FirmSetup;
}

namespace morvel::payroll {

// "rozpis srážek z bankovního příkazu": the deductions under their recipients, a recipient of two
// or more employees with its sum, one of a single employee followed by a blank line, and the
// grand total.
report::Report deduction_breakdown_report();

// "ROZPIS  POLOŽEK  BANKOVNÍHO  PŘÍKAZU  splatný  dne  15.02.2026" for a due date (d.m.yyyy, or
// DDMMYY turned into DD.MM.20YY); without one, the heading alone.
QString breakdown_title(const QString& due);

struct BreakdownHeading {
    QString title;
    QString restriction;
    QString bank_line;  // "jaká banka - číslo účtu"
};
report::DataSources deduction_breakdown_sources(const QList<BreakdownRow>& rows, const BreakdownHeading& heading,
                                                const ledger::FirmSetup& firm, int year, const QDateTime& printed);

} // namespace morvel::payroll
