#pragma once
#include <QString>
#include <QStringList>

#include <vector>

namespace morvel::store {
class Database;
}

namespace morvel::livestock {

// One held animal as the item panels list it: its values at the entry month and whether the user
// marked it for the movement.
struct AnimalLine {
    qint64 row_id = 0;  // Pocitadlo of its Zvi_pol row
    double number = 0;  // inventory number
    double kg = 0;
    double value = 0;  // the asset value of the breeding herd, the crown value of the others
    bool marked = false;
};

// The animals of a category held in a stable (no removal in any month), by inventory number, with
// their values at the end of `month`.
std::vector<AnimalLine> held_animals(store::Database& db, int category, int stable, int month, bool asset_value);

// The list line: inventory number (12), kilograms (8) when the list shows them, value (14, two
// decimals, as the user reads amounts), then "ANO" when marked.
QString animal_line_text(const AnimalLine& animal, bool with_kg);

// Marked lines and the sum of their values.
struct MarkedAnimals {
    int count = 0;
    double value = 0;
};
MarkedAnimals marked_animals(const std::vector<AnimalLine>& animals);

// The line of an inventory number typed into the search field; -1 when none (or no number).
int find_animal(const std::vector<AnimalLine>& animals, const QString& typed);

// The inventory numbers of every held animal, as the herd number list holds them.
QStringList held_herd_numbers(store::Database& db);

} // namespace morvel::livestock
