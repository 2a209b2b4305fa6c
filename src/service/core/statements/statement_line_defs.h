#pragma once
#include "service/core/statements/statement_definitions.h"

#include <span>

namespace morvel::service {

// A statement line as compiled into the program: its mark, its text, the sum formula the text ends
// with (empty for none) and its accounts; the line number is its position.
struct StatementLineDef {
    const char* mark;
    const char* text;
    const char* formula;
    const char* accounts;
};

// Appends the lines of one statement to `rows`, numbered from 1.
void append_statement(std::vector<StatementLine>& rows, const QString& statement,
                      std::span<const StatementLineDef> lines);

} // namespace morvel::service
