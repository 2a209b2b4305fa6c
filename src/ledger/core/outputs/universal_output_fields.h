#pragma once
#include <QString>

namespace morvel::ledger {

// The thirteen journal fields of the universal output, by their codes 1-13: the limit rows, the
// sort boxes and the subtotal boxes name them alike.
struct UniversalField {
    int code;
    const char* column;          // journal column
    const char* sort_name;       // in the sort line
    const char* subtotal_name;   // in the subtotal line
    const char* footer_caption;  // itemised subtotal line
    const char* column_heading;  // summary column
    const char* limit_label;     // in the limits line
};

inline constexpr int universal_field_count = 13;
enum UniversalCode {
    CodeMonth = 1, CodeDocument, CodeDate, CodeAmount, CodeSu, CodeAu, CodeCentre, CodeOutput,
    CodeUnit, CodeNj1, CodeNj2, CodeInvoice, CodePartner
};

// The field of a code, or null for a blank box or a number outside 1-13.
const UniversalField* universal_field(int code);
// The code a sort or subtotal box names: 0 when blank or outside 1-13.
int universal_code(const QString& box);

} // namespace morvel::ledger
