#pragma once
#include "ledger/windows/code_lists/field_detail_dialog.h"

namespace morvel::ledger {

// The ten cost-centre edits (scSt1..scSt10) on one grid row and the interval edits scStOd,
// scStDo on the next, of two characters each; an empty edit stands for -1.
QList<DetailField> centre_detail_fields(const QString& listed_label, const QString& interval_label, int row);

} // namespace morvel::ledger
