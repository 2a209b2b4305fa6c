#pragma once
#include <QString>

#include <functional>
#include <optional>

namespace morvel::store {
class Database;
}

namespace morvel::assets {

// "Převod DAZ do DHIM": register assets of accounting groups 22 and 23 priced at most 40 000 Kč
// become small-asset lines (one piece each) and leave the register; every small-asset line is
// put into group 902 (price at most 1 000 Kč) or 28; register assets of accounting groups 21-29
// get 5 % of their net value as residual value. All of it lands in one transaction or none.
struct TransferCounts {
    int moved = 0;       // register assets that became small assets
    int classified = 0;  // small-asset lines given a group
    int residuals = 0;   // register assets given a residual value
};
TransferCounts transfer_register_to_small_assets(store::Database& db);

// The whole action: refused, before any change, while no password is configured or when the one
// typed is wrong. `ask` asks for the password (nothing when the user cancels). Returns what the
// user is told: the refusal, "Chybné heslo" or "Hotovo"; empty after a cancel.
QString guarded_transfer(store::Database& db, const QString& ini_path,
                         const std::function<std::optional<QString>()>& ask);

// 5 % of price less depreciation, up to whole crowns; the binary noise of the product is removed
// first, so 5 % of 10 000 stays 500.
double transfer_residual_value(double price, double depreciation);

} // namespace morvel::assets
