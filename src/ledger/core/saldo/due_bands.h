#pragma once
#include "platform/date_value.h"

#include <QString>

namespace morvel::ledger {

// The due-date bands of the saldokonto's ageing and of its accounting-state recapitulation.

inline constexpr int due_bands = 11;

// Calendar months from the due month to the processing month; the day does not count.
int months_overdue(DateValue due, int month, int year);
// Band 1-11: 1 without a due date or when due after the processing month, 2 when due within it,
// then by months overdue (1, 2, 3-5, 6-11, then by half years) up to 11 for three years and more.
int due_band(DateValue due, int month, int year);
QString band_list_caption(int band);   // "po lhůtě do 1 měsíce:        " (29 characters)
QString band_print_caption(int band);  // "po lhůtě do 1 měsíc"; "???" outside 1-11

} // namespace morvel::ledger
