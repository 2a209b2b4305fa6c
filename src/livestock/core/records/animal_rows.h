#pragma once
#include <QVariantHash>

namespace morvel::store {
class Database;
class Record;
}

namespace morvel::livestock {

// The Zvi_pol row of an animal by its Pocitadlo; an empty record when there is none.
store::Record animal_row(store::Database& db, qint64 id);
// Sets the given columns of that row (a null value empties the column).
void update_animal_row(store::Database& db, qint64 id, const QVariantHash& values);

} // namespace morvel::livestock
