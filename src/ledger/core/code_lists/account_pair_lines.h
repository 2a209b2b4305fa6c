#pragma once
#include <QString>
#include <array>
#include <vector>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

struct PostingGrid;

// One line of the entry grid filled from an account-pair template: columns 1-10 (amount, debit
// SU, AU, centre, output, credit SU, AU, centre, output, text) at indexes 0-9.
using AccountPairLine = std::array<QString, 10>;
constexpr int account_pair_max_lines = 20;

// dosad_souvztaznost: the lines of template `number` in the order of By_tr1, at most 20. An amount
// of 0.001 or less and numbers of 0 or less give empty cells; no row gives no lines.
std::vector<AccountPairLine> account_pair_lines(store::Database& db, int number);

// Writes the lines into grid lines 1, 2, ...; the lines below keep their content.
void fill_posting_grid(PostingGrid& grid, const std::vector<AccountPairLine>& lines);

} // namespace morvel::ledger
