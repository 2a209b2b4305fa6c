#pragma once
#include "ledger/core/parameter_statements/statement_lines.h"

#include <optional>
#include <vector>

namespace morvel::ledger {

// One field of the correction by hand: its label and the value-table column it edits.
struct CorrectionField {
    QString label;  // "sloupec 1:", "sloupec 2:", "sloupec 4:"
    int column = 1;
};

// What the correction of a line edits: the statement row and its fields.
struct StatementCorrection {
    QChar statement;  // 'R', 'V', 'P'
    int row = 0;
    std::vector<CorrectionField> fields;
};

// Nothing for a line that carries no values (headings, rules, sum rows). On the asset rows of the
// business forms that print four amounts (up to row 53 of the short and 60 of the full form) the
// three columns are corrected; the balance sheet's other rows of a business take the current and
// the previous year.
std::optional<StatementCorrection> correction_of(const StatementTextLine& line, StatementLayout layout);

// Stores the typed values (in the order of the fields) and recomputes the sum rows and the
// carried result, as the engine does after its passes.
void apply_correction(StatementValues& values, StatementLayout layout, const StatementCorrection& correction,
                      const std::vector<double>& typed);

} // namespace morvel::ledger
