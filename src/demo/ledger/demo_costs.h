#pragma once
#include <QString>

namespace morvel::demo {

// The demonstration firm's cost accounting: postings on outputs (crops, the
// plant production's overheads, next year's crop), the overhead and work-in-progress settings and
// calculation formulas, so that "Kalkulace", "Rozpuštění režií" and "Nedokončená výroba" have
// something to work on. The postings are made once; the code lists come from the ledger part.
void add_demo_costs(const QString& ledger_folder, int year);

} // namespace morvel::demo
