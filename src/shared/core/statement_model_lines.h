#pragma once
#include <QString>

#include <span>

namespace morvel {

// The statutory rows of the full balance sheet ("A" assets, "P" liabilities) and profit and loss
// statement ("Z") in the layout of decree 500/2002 from 2016, with the usual accounts of the
// Czech chart behind them: the business statements' model, and what the table upgrade puts
// captions back from.
struct StatementModelLine {
    const char* section;
    const char* label;
    const char* name;
    int line;
    const char* type;
    const char* accounts;
    const char* corrections;
    bool shortened;
};

std::span<const StatementModelLine> statement_model_lines();
// The row of `section` labelled `label` ("B."), or nothing.
const StatementModelLine* statement_model_line(const QString& section, const QString& label);

} // namespace morvel
