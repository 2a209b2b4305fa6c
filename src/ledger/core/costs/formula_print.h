#pragma once
#include "ledger/core/costs/calculation_formulas.h"
#include "ledger/core/costs/cost_names.h"
#include "ledger/core/costs/summary_print.h"

namespace morvel::ledger {

// "kalkulace" (TForm68): the calculation lines by output and centre with Kč per natural unit.
report::Report formula_calculation_report();
report::DataSources formula_calculation_sources(const QList<FormulaResult>& results, const QList<FormulaLine>& lines,
                                                int price_decimals, const CostNames& names, const FirmSetup& firm,
                                                const CalculationHeading& heading);

// "kalkulační vzorce" (TForm66): the formulas as typed.
report::Report formula_listing_report();
report::DataSources formula_listing_sources(const QList<FormulaLine>& lines, const FirmSetup& firm, int year);

// "rozpis kalkulací" (TForm39): the postings by output, synthetic and analytic account.
report::Report itemised_report();
report::DataSources itemised_sources(const QList<CalculationRow>& rows, const CostNames& names, const FirmSetup& firm,
                                     const CalculationHeading& heading);

// The lines "Tisk" of the formula check prints.
QStringList formula_check_print_lines(const FormulaCheck& check);

} // namespace morvel::ledger
