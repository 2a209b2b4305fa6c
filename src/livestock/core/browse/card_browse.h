#pragma once
#include "platform/date_value.h"
#include "platform/store/record.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace morvel::store {
class Database;
}

namespace morvel::livestock {

// The selection of "Zobrazit inventární karty"; 0 in period, entry and removal movement: no condition.
struct CardLimits {
    int period = 0;   // held at the end of this posting month
    DateValue day;    // held on this day; null: no condition
    int category_from = 1, category_to = 999;
    int entry_movement = 0, removal_movement = 0;
    qint64 entry_document_from = 0, entry_document_to = 99999999;
    qint64 removal_document_from = 0, removal_document_to = 99999999;
    double number_from = 0, number_to = 9999999999999.0;  // as many digits as movement entry takes
};

// Whether the animal's row passes every condition.
bool card_selected(const store::Record& row, const CardLimits& limits);

// The selected Zvi_pol rows in table order (each keeps its Pocitadlo). `stopped` and `progress` as
// the movement loading has them.
QList<store::Record> load_cards(store::Database& db, const CardLimits& limits, const std::function<bool()>& stopped = {},
                                bool* interrupted = nullptr, const std::function<void(int, int)>& progress = {});

// "OMEZENÍ: …" or "bez omezení".
QString card_limits_description(const CardLimits& limits);

// An animal's state at the end of each month, zero in the months it was not in the herd.
struct CardMonths {
    std::array<double, 12> asset_value{}, accumulated{}, kg{}, crowns{};
};
CardMonths card_months(const store::Record& row);

// The lines of the page "podrobné účetní hodnoty - DAZ": the opening line, then one per month.
QStringList asset_value_lines(const store::Record& row, int year);
// The lines of the page "účetní hodnoty - ne DAZ"; `separately` shows a correction beside its gain.
QStringList crown_value_lines(const store::Record& row, int year, bool separately);
// One month's kilogram cell (14 characters) and crown cell (15 characters).
QString kilogram_cell(qint64 gain, qint64 correction, bool separately);
QString crown_cell(double gain, double correction, bool separately);

} // namespace morvel::livestock
