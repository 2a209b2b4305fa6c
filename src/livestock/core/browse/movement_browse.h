#pragma once
#include "platform/date_value.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace morvel::store {
class Database;
}

namespace morvel::livestock {

class LivestockCodeLists;
struct LivestockControlRecord;

// The selection of "Zobrazit pohyby"; a blank field of the window is the default here.
struct MovementLimits {
    int month_from = 1, month_to = 12;
    DateValue date_from, date_to;  // null: no bound
    int category_from = 1, category_to = 999;
    int movement_from = 1, movement_to = 99;
    int document_from = 1, document_to = 99999999;
};

// What one listed movement stands for in its source table.
enum MovementRowType {
    GroupMovementRow = 1,  // a Zvi_hrom row
    AnimalEntryRow = 2,    // the entry of an animal
    AnimalRemovalRow = 3,  // the removal of an animal
    WeightGainRow = 4,     // weight gain and value change of an animal without asset values, one month
    AssetIncreaseRow = 5,  // value increase of an animal with asset values, one month
};

// One line of the movement browse, a copy made for one showing; `source` is the Pocitadlo of its row.
struct MovementRow {
    int type = 0;
    qint64 source = 0;
    int month = 0;
    int category = 0, stable = 0, movement = 0;
    qint64 document = 0;
    DateValue date;
    QString text;
    QString stamp;  // Datum_Zapisu: orders the rows as they were written
    qint64 group_pieces = 0;
    double group_kg = 0, group_price = 0, group_crowns = 0;
    double partner = 0;  // odkud_kam
    double number = 0;   // inventory number
    qint64 item_pieces = 0;
    double item_kg = 0, item_crowns = 0, item_asset_value = 0;
    QString register_entry, register_removal;
};

// The refusal of the limits, with the field to go back to (0 month from, 1 month to); empty when they are fine.
struct LimitRefusal {
    QString message;
    int field = -1;
};
LimitRefusal check_movement_limits(const MovementLimits& limits);

// The movements within the limits: group movements first, then each animal's entry, removal and
// monthly gains or increases, in table order. `stopped` is asked before each source row; when it
// says yes the loading ends and `interrupted` is set. `progress` gets rows done and their number.
QList<MovementRow> load_movements(store::Database& db, const LivestockCodeLists& lists,
                                  const LivestockControlRecord& control, const MovementLimits& limits,
                                  const std::function<bool()>& stopped = {}, bool* interrupted = nullptr,
                                  const std::function<void(int, int)>& progress = {});

// The rows in the order they were written (entry stamp, then list order), as the browse starts.
void sort_as_written(QList<MovementRow>& rows);

// "OMEZENÍ:  …" or "bez omezení".
QString movement_limits_description(const MovementLimits& limits);

} // namespace morvel::livestock
