#pragma once
#include <QString>
#include <QVariantHash>

namespace morvel::store {
class Database;
}

namespace morvel::assets {

// What the user gives for splitting an asset in two: both inventory numbers and the first part's
// accounting price and accumulated depreciation at 1 January.
struct AssetSplit {
    QString firstNumber, secondNumber;
    double firstPrice = 0, firstAccumulated = 0;
};

// An amount divided by the ratio q: the first part to the haller (ties to even), the second what
// is left, so the two always add up to the amount.
struct SplitAmount {
    double first = 0, second = 0;
};
SplitAmount split_amount(double amount, double ratio);

// The two rows a split makes of the source row: the corrected source and the new second part.
struct SplitRows {
    QVariantHash first, second;
};
SplitRows split_rows(const QVariantHash& source, const AssetSplit& split);

// Splits the register row: the second part appended and the source corrected in one write, so
// neither stands without the other. Returns the refusal (a source without an entry price has no
// ratio), empty when split.
QString split_asset(store::Database& db, qint64 row, const AssetSplit& split);

// What the register says after a split.
QString split_done_text();

} // namespace morvel::assets
