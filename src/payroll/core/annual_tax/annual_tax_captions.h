#pragma once
#include <QString>

#include <vector>

namespace morvel::payroll {

// One line of the annual computation as the window shows and the form prints it.
struct AnnualTaxCaption {
    int slot;
    QString line;     // the printed line number ("9.", "18a.", "31. a)")
    QString caption;
    bool correctable; // the clerk may correct it
};

// The lines in the order of the form.
const std::vector<AnnualTaxCaption>& annual_tax_captions();

} // namespace morvel::payroll
