/*
 * Translates VAT codes between two numberings through one table searched from the front, and tests
 * whether a code is accepted for the basis print.
 */
#include "ledger/core/vat/vat_code_conversion.h"

#include <algorithm>
#include <array>
#include <utility>

namespace morvel::ledger {

namespace {

// old → new, in the order that decides which old code a new code asks for
constexpr std::array<std::pair<int, int>, 42> code_pairs{{
    {210, 1},   {215, 2},   {220, 3},   {225, 4},   {230, 5},   {235, 6},   {260, 7},   {265, 8},
    {255, 9},   {270, 11},  {275, 12},  {410, 20},  {430, 22},  {425, 23},  {310, 40},  {315, 41},
    {340, 42},  {345, 43},  {320, 44},  {330, 44},  {350, 44},  {325, 45},  {335, 45},  {355, 45},
    {370, 46},  {360, 44},  {365, 45},  {311, 140}, {316, 141}, {321, 144}, {326, 145}, {331, 144},
    {336, 145}, {341, 142}, {346, 143}, {351, 144}, {356, 145}, {361, 144}, {366, 145}, {520, 51},
    {530, 50},  {540, 51},
}};

} // namespace

// Each old code stands once in the table, so the first match is the sole one: 320, 330 and 350 all
// give 44.
int old_to_new_vat_code(int code) {
    const auto it = std::find_if(code_pairs.begin(), code_pairs.end(), [code](const auto& p) { return p.first == code; });
    return it == code_pairs.end() ? code : it->second;
}

// Going back is not the inverse: 330 becomes 44, but 44 finds 320 first and returns that.
int new_to_old_vat_code(int code) {
    const auto it = std::find_if(code_pairs.begin(), code_pairs.end(), [code](const auto& p) { return p.second == code; });
    return it == code_pairs.end() ? code : it->first;
}

// Tests the new numbering: 44 passes, while 320 is refused unless it is converted first.
bool vat_basis_code_allowed(int code) {
    if ((code >= 1 && code <= 13) || (code >= 20 && code <= 26) || (code >= 40 && code <= 45) ||
        (code >= 140 && code <= 145) || (code >= 35 && code <= 39))
        return true;
    return code == 50 || code == 51 || code == 48 || code == 30 || code == 31 || code == 130 || code == 131;
}

} // namespace morvel::ledger
