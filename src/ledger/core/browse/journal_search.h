#pragma once
#include "ledger/core/browse/row_conditions.h"

#include <array>

namespace morvel::store {
class TableCursor;
}

namespace morvel::ledger {

// The search in the journal ("HLEDÁME  POLOŽKU"): the next row, in the browse's order, whose
// columns match what the user typed; an empty field sets no condition.

enum class SearchPeriod { CurrentYear, OpeningState, Both };

struct SearchField {
    const char* column;
    const char* label;
    bool decimal;  // compared within 0.001, else equal as a whole number
};
// The twelve numeric fields in the order of the window.
inline constexpr int search_number_fields = 12;
const std::array<SearchField, search_number_fields>& search_fields();

struct JournalSearch {
    std::array<QString, search_number_fields> numbers; // texts as typed, in search_fields() order
    QString text;                                        // contained in `Text`
    bool fromCursor = false;                             // "od místa kde je kurzor"
    AccountSide side = AccountSide::Both;
    SearchPeriod period = SearchPeriod::CurrentYear;

    // `kontrola`: at least one of the thirteen fields holds any text.
    bool hasCondition() const;
};

// `polozka_vyhovuje` as one condition over the journal; throws ActionError for a field that
// does not read as a number.
RowConditions search_conditions(const JournalSearch& search, int accounting_year);

// Walks the cursor from its first row, or from the row after its current one, to the first
// matching row and leaves it there (true). Without a match the cursor returns to the row it
// stood on (false).
bool find_in_journal(store::TableCursor& journal, const JournalSearch& search, int accounting_year);

} // namespace morvel::ledger
