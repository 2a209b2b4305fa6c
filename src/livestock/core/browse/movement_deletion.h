#pragma once
#include "livestock/core/browse/movement_browse.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace morvel::store {
class Database;
}

namespace morvel::livestock {

class LivestockCodeLists;

// Why the latest movements cannot be deleted from `current` on: every failing condition, joined
// by an empty line; empty when deleting is allowed.
QString deletion_refusal(bool written_order, bool any_limit, const MovementRow& current);

// "Opravdu chcete vypustit …" for `count` rows.
QString deletion_question(int count);
// The second question when more than ten rows would go; empty for ten or fewer.
QString large_deletion_question(int count);

struct MovementDeletion {
    int reverted = 0;
    QStringList failures;  // one line per row whose source was gone
    QString error;         // a database error: then nothing was reverted
};

// Takes back rows[from] … the last row, last first: each row's movement is undone in its source
// table (a group row or an entered animal deleted, a removal cleared and the animal depreciated
// again, a month's gain or increase emptied). All of it in one transaction.
MovementDeletion revert_movements(store::Database& db, const LivestockCodeLists& lists, const QList<MovementRow>& rows,
                                  int from);

// The closing message of a deletion.
QString deletion_report(const MovementDeletion& done);

} // namespace morvel::livestock
