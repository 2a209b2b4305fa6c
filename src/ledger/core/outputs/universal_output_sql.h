#pragma once
#include "ledger/core/outputs/universal_output_entries.h"

#include <QVariantList>

namespace morvel::ledger {

// What a sort or subtotal box of field `code` reads of a journal row.
QString universal_field_expression(int code);

// The journal rows of a year that pass the limits: " FROM … WHERE …" and its bound values, every
// limit a bound value.
struct UniversalSelection {
    QString from_where;
    QVariantList params;
};
UniversalSelection universal_selection(int year, const UniversalLimits& limits);

} // namespace morvel::ledger
