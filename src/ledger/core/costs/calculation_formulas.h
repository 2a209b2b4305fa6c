#pragma once
#include "ledger/core/costs/calculation_summaries.h"
#include "platform/store/field_def.h"

#include <QSet>
#include <QStringList>
#include <array>

namespace morvel::ledger {

struct LedgerControlRecord;

// `VZOREC`: the calculation formulas, one row per formula line.
inline const QString formulas_table_name = QStringLiteral("VZOREC");
store::TableDef formulas_table_def();
// zaloz_kalkulacni_vzorec: creates the table when the ledger folder has none.
void ensure_formulas_table(store::Database& ledger_db);

struct FormulaLine {
    int formula = 0;    // `Cislo_vzorce`
    QString label;      // `Poradi`
    QString text;       // `Text`
    std::array<QString, 3> outputs;  // `Vykony1`-3: "100199"
    std::array<QString, 5> values;   // `Hodnota1`-5: "501001501004"
    std::array<QString, 2> units;    // `NJ1`, `NJ2`
    int which_unit = 0;              // `Ktera_NJ`

    QString padded_label() const;  // to 8 characters
};

// The lines in the order of `By_vzorec`: formula, label as text without regard to case.
QList<FormulaLine> read_formula_lines(store::Database& ledger_db);

struct FormulaInterval {
    int formula = 0, from = 0, to = 0;
};
// The output intervals of each formula's first line (Napln_listbox_3).
QList<FormulaInterval> formula_intervals(const QList<FormulaLine>& lines);
// ktery_je_to_vzorec: the first interval covering the output; 0 when none does.
int formula_of(const QList<FormulaInterval>& intervals, int output, bool* found = nullptr);
// ucet_je_v_intervalu: "501001501004" covers 501/001 to 501/004; a blank interval covers nothing.
bool account_in_interval(int su, int au, const QString& interval);

// What the formula check found: faults of the lines, and outputs of the journal no formula covers.
struct FormulaCheck {
    QStringList line_faults;
    QStringList output_faults;
    bool clean() const { return line_faults.isEmpty() && output_faults.isEmpty(); }
};
inline QString formula_check_stop_text() { return QStringLiteral("Sestavu bude možné zpracovat až po odstranění chyb."); }
inline QString formula_not_found_text() { return QStringLiteral("Sem by neměl nikdy dojít."); }
inline QString missing_formulas_text() {
    return QStringLiteral("Nebyl nalezen soubor \"VZOREC.DB\",\nproto nelze zpracovat sestavu podle kalkulačních vzorců.");
}

// The three checks of "KONTROLA  KALKULAČNÍCH  VZORCŮ" over the lines and the loaded journal rows.
FormulaCheck check_formulas(const QList<FormulaLine>& lines, const QList<CalculationRow>& base);

// One calculation line of one output (or formula, 1000 + its number) and centre: the sums of the
// postings on its accounts.
struct FormulaResult {
    int formula = 0;
    int output = 0, centre = 0;
    QString label;  // padded to 8
    double kcs = 0, nj = 0;
};

// The calculation by formulas in the print's order. Outputs that no formula covers are listed in
// `uncovered` once each; their postings go to the lines of formula 0.
QList<FormulaResult> calculate_by_formulas(const QList<CalculationRow>& rows, const CalculationFilter& filter,
                                           const CalculationOptions& options, const QList<FormulaLine>& lines,
                                           const LedgerControlRecord& control, QSet<int>* uncovered = nullptr);

// budeme_pricitat: the line's amount is debit - credit (costs), else credit - debit.
bool line_counts_as_costs(const FormulaLine& line, const LedgerControlRecord& control);

} // namespace morvel::ledger
