#pragma once
#include "ledger/core/costs/calculation_base.h"

namespace morvel::ledger {

// The options of "Náklady a výnosy podle výkonů a účtů".
struct CalculationOptions {
    bool outputs_together = false;  // "Výkony": "dohromady"
    bool only_synthetic = false;    // "Členit": "jen podle SÚ"
    bool centres_together = false;  // "Střediska": "dohromady"
    bool centre_first = false;      // "Třídit": "středisko - výkon"
    bool with_last_year = false;    // "včetně roku minulého"
    int price_decimals = 2;         // "Jedn. cenu zobrazit na"
};

// Summary codes in place of a real output or centre.
inline constexpr int all_outputs = 1000;
inline constexpr int all_centres = 100;

// A row of the summary by accounts (KS) or by calculation units (KJ; `output` is the unit, no centre).
struct SummaryRow {
    int output = 0, centre = 0, su = 0, au = 0;
    double md = 0, dal = 0, nj1 = 0, nj2 = 0;
};

// "Tisk podle účtů": every pass of the options in the print's order.
QList<SummaryRow> summary_by_accounts(const QList<CalculationRow>& rows, const CalculationFilter& filter,
                                      const CalculationOptions& options);
// "Tisk podle kalkulačních jednotek": by unit, synthetic and analytic account; months only.
QList<SummaryRow> summary_by_units(const QList<CalculationRow>& rows, const CalculationFilter& filter);
// "Tisk položkového rozpisu": the selected rows by output, account and centre.
QList<CalculationRow> itemised_rows(const QList<CalculationRow>& rows, const CalculationFilter& filter);

} // namespace morvel::ledger
