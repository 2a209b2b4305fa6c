#pragma once
#include "ledger/core/books/debit_credit.h"
#include "ledger/core/outputs/universal_output_rows.h"

#include <deque>
#include <optional>

namespace morvel::ledger {

// One line of the universal output: a journal row (itemised only), the subtotal of a level whose
// group closes (only where the level's box is filled), or the grand total.
struct UniversalLine {
    enum class Kind { Row, Subtotal, Total };
    Kind kind = Kind::Row;
    int level = 0;                   // subtotal: 1 innermost to 4 outermost
    UniversalRow row;                // Row
    DebitCredit amount;              // Subtotal, Total
    double nj1 = 0, nj2 = 0;         // Subtotal, Total
    std::array<QString, 4> values;   // group values of levels 1-4 of the group that closes
};

// The rows grouped as the report breaks them: a level closes wherever its group value text
// changes in the sort order, the outer levels closing the inner ones first.
class UniversalLines {
public:
    UniversalLines(UniversalRows& rows, const UniversalEntries& entries, bool itemised);

    std::optional<UniversalLine> next();

private:
    struct Sums {
        DebitCreditSum amount;
        AmountSum nj1, nj2;
    };
    void take(const UniversalRow& row);
    void close_levels(int up_to);
    UniversalLine sums_line(UniversalLine::Kind kind, int level, Sums& sums);

    UniversalRows& rows_;
    std::array<int, 4> codes_{};
    std::array<bool, 4> printed_{};
    bool itemised_;
    bool started_ = false, done_ = false;
    std::array<QVariant, 4> raw_;
    std::array<QString, 4> texts_;
    std::array<Sums, 5> sums_;  // levels 1-4 and the grand total
    std::deque<UniversalLine> pending_;
    UniversalRow row_;
};

} // namespace morvel::ledger
