#pragma once

namespace morvel::store {
class Database;
}

namespace morvel::demo {

// The monthly report's tables and what each employee's registration asks beyond the card: the
// employment's identifier, the place of work with its municipality, the profession and education.
// A firm whose employees already keep them is left as it is.
void fill_demo_registrations(store::Database& payroll);

} // namespace morvel::demo
