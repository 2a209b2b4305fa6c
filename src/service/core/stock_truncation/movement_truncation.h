#pragma once
#include "ledger/core/run_progress.h"

#include <QMap>
#include <QString>
#include <optional>

namespace morvel::store {
class Database;
}

namespace morvel::service {

// The truncation of stock movements (TForm23): the movements from the chosen one to the end of
// `Pohyby` (of one store, group or nomenclature when named) are removed and the stock cards of
// `cenik` rolled back by them. Cards and movements change together or not at all.
struct TruncationRequest {
    qint64 first = 0;  // `Pocitadlo` of the movement the cursor stands on
    std::optional<int> store, group;
    std::optional<QString> nomenclature;
};

// The filter fields "sklad:", "materiálová skupina:", "nomenklatura:" (blank: no filter). Throws
// ActionError when the store or the group is not a number.
TruncationRequest truncation_request(qint64 first, const QString& store, const QString& group,
                                     const QString& nomenclature);

// The card key: store and group as two digits, the nomenclature padded or cut to 15.
QString card_key(int store, int group, const QString& nomenclature);

struct RemovedSums {
    double quantity = 0;  // kept to 3 decimals
    double value = 0;     // kept to 2 decimals
};
// The removed movements summed per card key.
QMap<QString, RemovedSums> removed_movement_sums(store::Database& stock, const TruncationRequest& request,
                                                 const ledger::RunProgress& progress = {});

struct TruncationResult {
    enum class Status { Done, NothingToRemove, KeyWithoutCard } status = Status::Done;
    int removed = 0;
    int kept = 0;
    QString message;  // for the user when not done
};

// The run: the summary, the check that every key has a card, then the roll-back of the cards and
// the new movement table (numbered from 1) prepared beside the folder and put in place together,
// also across a kill. Throws StoreError when the tables are held by another program.
TruncationResult truncate_movements(store::Database& stock, const TruncationRequest& request,
                                    const ledger::RunProgress& progress = {});

QString truncation_question();

} // namespace morvel::service
