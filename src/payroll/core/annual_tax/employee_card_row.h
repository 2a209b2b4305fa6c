#pragma once
#include "platform/report/dataset.h"

#include <memory>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

// The employee's card as the documents hand it to their templates: one row (the number's first
// card; none when there is no card) with Cislo, Prijmeni, Jmeno, Titul, rc, Ulice, Bydliste, PSC,
// narozen, Odp_poplatnik and Odp_invalidita.
std::shared_ptr<report::MemoryDataset> employee_card_row(store::Database& payroll, int employee);

} // namespace morvel::payroll
