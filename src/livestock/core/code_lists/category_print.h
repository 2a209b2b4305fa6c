#pragma once
#include "platform/report/dataset.h"

#include <memory>

namespace morvel::livestock {

class LivestockCodeLists;

// The rows of the categories' print in number order: a group header with its name only, a
// category with its accounts "SU / AU  výkon", price unit, record kind and its four rules decoded
// one line a movement, category, stable or range. Fields: Cislo, Nazev, Ucty, Cena, Evidence,
// PravidloA, PravidloB, PravidloC, PravidloD, Skupina ("A" for a group header).
std::shared_ptr<report::MemoryDataset> category_print_rows(const LivestockCodeLists& lists);

} // namespace morvel::livestock
