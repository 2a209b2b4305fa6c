#pragma once
#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

// An override of one figure of the net pay computation, in whole crowns: an absolute value
// replaces the computed figure (0 = not replaced), a difference shifts it (0 = not shifted).
struct BlockedPair {
    int absolute = 0;
    int difference = 0;

    bool blocked() const { return absolute != 0 || difference != 0; }
    double applied_to(double computed) const { return (absolute != 0 ? absolute : computed) + difference; }
};

// The six figures of Blok<MM>, in the table's order.
enum class BlockedFigure { SocialBase, Social, HealthBase, Health, TaxBase, Tax };
constexpr int blocked_figure_count = 6;

// One row of Blok<MM>: the overrides of one employee for the month.
struct BlockedValues {
    qint64 id = 0; // Pocitadlo; 0 for a new row
    int employee = 0;
    std::array<BlockedPair, blocked_figure_count> pairs;

    BlockedPair& operator[](BlockedFigure f) { return pairs[static_cast<int>(f)]; }
    const BlockedPair& operator[](BlockedFigure f) const { return pairs[static_cast<int>(f)]; }
};

// "Blok03" for month 3.
QString blocked_table_name(int month);
// The field names of a figure's pair ("socialni_zaklad_abs", "socialni_zaklad_dif").
QString blocked_absolute_field(BlockedFigure f);
QString blocked_difference_field(BlockedFigure f);

// Creates the month's table when its file is missing; true when it did.
bool ensure_blocked_table(store::Database& payroll, int month);

// The overrides the computation uses for the employee: the first row of the employee in table
// order; nothing when the table is missing or holds no row of the employee.
std::optional<BlockedValues> blocked_values_of(store::Database& payroll, int month, int employee);

// Every row of the month ordered by employee number, then Pocitadlo; none without the table.
QList<BlockedValues> read_blocked_rows(store::Database& payroll, int month);
// Appends (id 0, then set) or rewrites the row; ActionError when a rewritten row is gone.
void save_blocked_values(store::Database& payroll, int month, BlockedValues& values);
void delete_blocked_values(store::Database& payroll, int month, qint64 id);

// How the list shows a value: "..." for 0, the integer otherwise.
QString blocked_value_text(int value);

} // namespace morvel::payroll
