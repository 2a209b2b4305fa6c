#pragma once
#include "livestock/core/entry/animal_list.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace morvel::livestock {

class LivestockCodeLists;
class RecordWriter;

// One row of the entry grid of new animals, as typed.
struct AnimalGridRow {
    QString number, kg, crowns, partner, breed, father_register;
    bool empty() const;
};
inline constexpr int animal_grid_rows = 30;

// What the user typed and marked on an item-record panel (21 to 30).
struct ItemPanelForm {
    int panel = 0;
    int movement = 0;
    int category = 0;
    int stable = 0;
    QString date, document, text;
    QString partner;          // panels 21, 22, 29
    QString kg;               // 23 gained, 25 transferred, 27-29 actually weighed
    QString amount;           // 23 price per kilogram, 26 the increase, 30 the increase of all marked
    QString country_from = QStringLiteral("CZ"), country_to = QStringLiteral("CZ");  // panel 21
    std::vector<AnimalGridRow> grid;  // panel 21
    std::vector<AnimalLine> animals;  // panels 22-30: the list with its marks
    int current = -1;                 // panel 26: the one animal chosen
    int target_category = 0;          // panels 25 and 28; 0 while none is chosen
    int target_stable = 0;            // panels 24, 25, 27, 28; 0 while none is chosen
};

// The weight table of panels 27-29: row 0 the animals that go ("převádíme:"), row 1 those that stay.
struct WeightRow {
    double pieces = 0, kg = 0, actual = 0, correction = 0, per_piece = 0, crowns = 0;
};
using WeightTable = std::array<WeightRow, 2>;
WeightTable weight_table(const std::vector<AnimalLine>& animals, const QString& actual_kg);
// What each listed animal's weight is corrected by, in list order: the animals of a row share its
// correction, each the rounded share per piece and the last of the row what is left.
std::vector<double> weight_corrections(const std::vector<AnimalLine>& animals, const WeightTable& table);

// The summary of the entry grid: animals, their crowns and kilograms.
struct GridSummary {
    int animals = 0;
    double crowns = 0;
    int kg = 0;
};
GridSummary grid_summary(const std::vector<AnimalGridRow>& grid);

// True when a transfer of panel 25 asks for the kilograms: animals by the piece into a category by
// weight.
bool item_transfer_kg_entered(const LivestockCodeLists& lists, int category, int target_category);

// The check list of the panel, the total a weight gain writes and the weight table.
struct ItemPanelCheck {
    QStringList lines;
    double total = 0;
    WeightTable table{};
    GridSummary summary;
};
ItemPanelCheck check_item_panel(const ItemPanelForm& form, const LivestockCodeLists& lists,
                                const QStringList& herd_numbers, int entry_month, int year);

// The value and accumulated depreciation with which a transferred animal enters its new category.
struct EnteringValue {
    double value = 0, accumulated = 0;
};
EnteringValue entering_value(int source_kind, int target_kind, double crowns, double asset_value, double accumulated);

// Writes the panel in one write action: new animals from the grid; removals, moves and transfers
// of the marked animals (each arriving row from what its own removal carried; an animal whose
// removal is refused gets none); weight gains, weight corrections and value increases. Refuses
// (false, with the check lines in `refusal`) a form the check does not pass; nothing is written
// then. The herd numbers are read again afterwards.
bool write_item_panel(RecordWriter& writer, store::Database& db, const LivestockCodeLists& lists,
                      const ItemPanelForm& form, int year, QStringList* refusal = nullptr);

} // namespace morvel::livestock
