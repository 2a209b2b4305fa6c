#pragma once
#include "ledger/core/parameter_statements/statement_layout.h"

#include <QString>
#include <optional>
#include <vector>

namespace morvel::ledger {

// Only so many characters of a row's parameter text count; the rest is never read.
inline constexpr int parameter_text_width = 50;

// One comma-separated piece of a parameter text, as it stands in the text filled with blanks to
// its width: `position` is where it starts (from 1), `text` runs up to and including its comma.
struct ParameterPiece {
    int position = 1;
    QString text;
};
std::vector<ParameterPiece> parameter_pieces(const QString& parameter);

// A piece as an item: one trailing comma dropped, then the blanks at both ends.
QString parameter_item_text(const QString& piece);

// The syntax test of a row's parameter text: nothing when it passes, else the position of the
// first item that fails. The letter K before an item marks the correction column, which only the
// asset rows 1-61 of the business balance sheets have.
std::optional<int> parameter_syntax_fault(const QString& jaky_vykaz, int row, const QString& parameter,
                                          StatementLayout layout);

// The account search of the parameter window: up to three typed digits, the rest filled with
// '*', found literally in the text or in any three characters that read as a digit and two digit
// places agreeing with it ('*' agreeing with anything).
bool parameter_mentions_account(const QString& parameter, const QString& search);

} // namespace morvel::ledger
