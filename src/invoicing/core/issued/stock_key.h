#pragma once
#include <QString>
#include <array>
#include <optional>

namespace morvel::invoicing {

// The 45 digits an invoice line taken from stock carries to the stock issue: card, movement
// type, sales slip, cost centre, output and four indications, each zero-padded to its room.
struct StockKey {
    qint64 card = 0;     // 6
    int movement = 0;    // 2
    int document = 0;    // 8, the sales slip
    int centre = 0;      // 2, 0 = none
    int output = 0;      // 3, 0 = none
    std::array<int, 4> indications{};  // 6 each, 0 = none
};

constexpr int stock_key_length = 45;

QString stock_key_text(const StockKey& key);
// Nothing unless the text is exactly 45 digits.
std::optional<StockKey> parse_stock_key(const QString& text);

} // namespace morvel::invoicing
