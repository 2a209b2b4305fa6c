#pragma once
#include "assets/core/small_assets/small_asset.h"

#include <functional>
#include <optional>

namespace morvel::assets {

// What disposing of `pieces` pieces of an item line does to it, as the disposal window shows it.
struct DisposalEffect {
    int pieces = 0;
    double disposedValue = 0;  // price x pieces
    int piecesAfter = 0;
    double totalAfter = 0;     // the old total less the disposed value
    // "Vyřaď" is offered for some pieces, never more than the line has.
    bool allowed() const { return pieces > 0 && piecesAfter >= 0; }
};
DisposalEffect disposal_effect(const SmallAsset& item, int pieces);

// The month as typed: "Nezadali jste měsíc vyřazení." when empty, "Měsíc vyřazení je chybný."
// outside 1-12; empty when it is a month.
QString disposal_month_refusal(const QString& month_text);

struct Disposal {
    int pieces = 0;
    int month = 0;
    std::optional<int> document;  // left empty when not typed
    QString text;
};

// Writes the disposal row and lowers the item line in one transaction: both or neither. The line
// is read again inside it, so pieces another user disposed of meanwhile are counted. `between`
// runs after the disposal row is written (tests make it fail). Throws ActionError (Czech).
void dispose_small_asset(store::Database& db, qint64 item_row, const Disposal& disposal,
                         const std::function<void()>& between = {});

} // namespace morvel::assets
