#pragma once
#include "livestock/core/browse/movement_browse.h"

#include <QString>

namespace morvel::store {
class Database;
}

namespace morvel::livestock {

class LivestockCodeLists;

// What the correction window holds for one movement, as typed.
struct MovementCorrection {
    QString movement;  // the movement number
    DateValue date;    // null when the field is empty
    QString document;
    QString text;
    QString partner;  // odkud - kam
    QString number;   // inventory number, item rows only
};

// Fields a refusal sends the focus to.
enum CorrectionField { CorrectMovement, CorrectDate, CorrectDocument, CorrectText, CorrectPartner, CorrectNumber };

struct CorrectionRefusal {
    QString message;
    int field = -1;
};

// The first check the correction of `row` fails, or none.
CorrectionRefusal check_correction(const LivestockCodeLists& lists, const MovementRow& row, const MovementCorrection& c);

// Writes the correction into the movement's source row and, when that worked, into `row`; false when
// the source row is gone. Posting month, category, stable, amounts and depreciation stay.
bool correct_movement(store::Database& db, const LivestockCodeLists& lists, MovementRow& row,
                      const MovementCorrection& c);

} // namespace morvel::livestock
