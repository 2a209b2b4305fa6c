#pragma once
#include "platform/date_value.h"
#include "platform/store/record.h"

#include <QList>
#include <QString>

namespace morvel::store {
class Database;
}

namespace morvel::livestock {

// Every animal row, by stable and, within a stable, by category (table order within those).
QList<store::Record> animals_to_complete(store::Database& db);

// Whether the animal still lacks its breed, its father's register number, its entry or birth date.
bool lacks_register_data(const store::Record& row);

// The four register data of one animal as the user completed them; a null date keeps the stored one.
struct AnimalCompletion {
    QString breed;            // Plemeno, at most 2 characters
    QString father_register;  // StatniRegOtce, at most 30
    DateValue entry_date, birth_date;
};

// Writes only those columns of the row `id`, so whatever else changed in the row meanwhile
// stays. False when the row is gone.
bool complete_animal(store::Database& db, qint64 id, const AnimalCompletion& values);

} // namespace morvel::livestock
