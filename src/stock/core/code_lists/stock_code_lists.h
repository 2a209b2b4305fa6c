#pragma once
#include <QString>
#include <optional>

namespace morvel::store {
class Database;
}

namespace morvel::stock {

// Groups and movement types form the two-digit keys of the posting rules, so both stay within
// 0-99: a group 100 with type 5 would read as group 10's rule.
constexpr int highest_code = 99;
constexpr bool within_codes(int code) { return code >= 0 && code <= highest_code; }
QString group_range_message();          // "Číslo materiálové skupiny musí být 0 až 99."
QString movement_type_range_message();  // "Číslo druhu pohybu musí být 0 až 99."

// A material group of Skupiny with the defaults a new card of it takes over.
struct MaterialGroup {
    qint64 id = 0;
    int number = 0;
    QString name;
    double vatPercent = 0;
    double markupA = 0, markupB = 0, markupC = 0;
};

struct MovementType {
    qint64 id = 0;
    int code = 0;
    QString name;
};

// The first fault of a group or movement type about to be saved, or empty.
QString group_fault(const MaterialGroup& group);
QString movement_type_fault(const MovementType& type);

// Writes a new row (id 0; the id is set) or rewrites the row; throws ActionError on a fault.
void save_group(store::Database& db, MaterialGroup& group);
void save_movement_type(store::Database& db, MovementType& type);

// The first row of the number in the order of entry, or nothing.
std::optional<MaterialGroup> find_group(store::Database& db, int number);
std::optional<MovementType> find_movement_type(store::Database& db, int code);

} // namespace morvel::stock
