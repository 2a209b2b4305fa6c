#pragma once
#include "ledger/core/saldo/letters/letter_report_parts.h"
#include "ledger/core/saldo/offsets/offset_items.h"

namespace morvel::ledger {

// "FA č. 2026003: ......... 6 000,00 Kč": the invoice number with its ": " and the amount with
// its leading blank are filled with dots to 30 characters together.
QString offset_letter_line(const OffsetItem& item);
// "ROZDÍL ZÁPOČTU: … Kč v náš prospěch." / "… ve Váš prospěch."; empty when the sides are equal.
QString offset_difference_text(double receivables, double payables);

// The proposal of an offset to the partner ("zápočty"): our receivables and our payables side by
// side, their sums and the difference.
report::Report offset_letter_report();
report::DataSources offset_letter_sources(const std::vector<OffsetItem>& receivables,
                                          const std::vector<OffsetItem>& payables, const AddressLines& addressee,
                                          const LetterFrame& frame);

} // namespace morvel::ledger
