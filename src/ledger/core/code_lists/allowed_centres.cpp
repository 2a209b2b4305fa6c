/*
 * Moves the allowed cost centres between a table row and a structure, and tests, counts and sorts
 * them. Ten listed centres and one interval work together, with -1 marking an unused place in
 * either.
 */
#include "ledger/core/code_lists/allowed_centres.h"

#include <algorithm>

namespace morvel::ledger {

namespace {
QString slot_field(int i) {
    return QStringLiteral("St%1").arg(i + 1);
}
} // namespace

AllowedCentres allowed_centres_of(const store::Record& row) {
    AllowedCentres c;
    for (int i = 0; i < centre_slots; ++i)
        c.listed[i] = row.integer(slot_field(i));
    c.from = row.integer(QStringLiteral("Stod"));
    c.to = row.integer(QStringLiteral("Stdo"));
    return c;
}

void put_allowed_centres(QVariantHash& values, const AllowedCentres& centres) {
    for (int i = 0; i < centre_slots; ++i)
        values.insert(slot_field(i), centres.listed[i]);
    values.insert(QStringLiteral("Stod"), centres.from);
    values.insert(QStringLiteral("Stdo"), centres.to);
}

// An absent interval, -1 to -1, contains just -1, so no real centre matches it.
bool je_v_intervalu(const AllowedCentres& centres, int centre) {
    return centres.from <= centre && centre <= centres.to;
}

void count_allowed_centres(const AllowedCentres& centres, std::array<int, centre_count>& counters) {
    for (int centre : centres.listed)
        if (centre != -1 && !je_v_intervalu(centres, centre) && centre >= 0 && centre < centre_count)
            ++counters[centre];
    // The bounds are cut to the array: 95 to 120 counts 95-99. An absent interval becomes 0 to -1,
    // and the loop does not run.
    for (int centre = std::max(centres.from, 0); centre <= std::min(centres.to, centre_count - 1); ++centre)
        ++counters[centre];
}

std::array<int, centre_slots> tridit(const std::array<int, centre_slots>& listed) {
    std::vector<int> used;
    for (int centre : listed)
        if (centre >= 0) used.push_back(centre);
    std::sort(used.begin(), used.end());
    // Removes only neighbouring duplicates, hence the sort before it: 7, -1, 3, 7 ends as 3, 7 and
    // eight times -1.
    used.erase(std::unique(used.begin(), used.end()), used.end());
    std::array<int, centre_slots> result;
    result.fill(-1);
    std::copy(used.begin(), used.end(), result.begin());
    return result;
}

bool interval_acceptable(int from, int to) {
    return (from == -1) == (to == -1);
}

} // namespace morvel::ledger
