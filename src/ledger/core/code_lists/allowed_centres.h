#pragma once
#include "platform/store/record.h"

#include <QVariantHash>
#include <array>

namespace morvel::ledger {

constexpr int centre_slots = 10;
constexpr int centre_count = 100; // cost centres are numbered 0-99

// The cost centres a chart row or an output allows: ten listed ones (-1 = empty slot) and an
// interval from-to (-1 = none).
struct AllowedCentres {
    std::array<int, centre_slots> listed{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    int from = -1;
    int to = -1;
};

AllowedCentres allowed_centres_of(const store::Record& row);
// St1..St10, Stod, Stdo of a row to write.
void put_allowed_centres(QVariantHash& values, const AllowedCentres& centres);

// je_v_intervalu: from <= centre <= to.
bool je_v_intervalu(const AllowedCentres& centres, int centre);

// Adds one use to every centre the row allows; a listed centre inside the interval counts once,
// through the interval, and numbers outside 0-99 are not counted.
void count_allowed_centres(const AllowedCentres& centres, std::array<int, centre_count>& counters);

// tridit: the listed centres ascending, each once, empty slots (any negative value) last as -1.
std::array<int, centre_slots> tridit(const std::array<int, centre_slots>& listed);

// An interval is either complete or absent: both bounds -1, or neither.
bool interval_acceptable(int from, int to);

} // namespace morvel::ledger
