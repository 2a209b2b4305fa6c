#pragma once
#include <QList>
#include <QMap>
#include <QString>
#include <functional>

namespace morvel::assets {

// The events of an asset a month posts, in the order they are written.
enum class AssetEvent { Placing = 1, Disposal = 2, Depreciation = 3 };

struct PostingAccount {
    int su = 0, au = 0, centre = 0, output = 0;
};

// A line of the month's posting: one per event, inventory number, account and calculation unit,
// with its debit and credit summed to the haller.
struct AssetPostingLine {
    AssetEvent event = AssetEvent::Depreciation;
    QString number;  // empty for depreciation
    PostingAccount account;
    int machine = 0;
    double debit = 0, credit = 0;
};

// The inventory number as far as the journal's origin keeps it (its first 15 characters): earlier
// rows are found again by that part.
QString posted_inventory_number(const QString& number);

// The month's posting lines, kept in the order of their key (event, whole inventory number,
// account, calculation unit); an entry with an existing key adds to its line.
class AssetPostingList {
public:
    // `result_account`: whether a synthetic account is a cost or revenue account, the only ones
    // that carry a calculation unit.
    explicit AssetPostingList(std::function<bool(int su)> result_account) : resultAccount_(std::move(result_account)) {}

    void enter(AssetEvent event, const QString& number, const PostingAccount& account, int machine, double debit,
               double credit);
    QList<AssetPostingLine> lines() const { return lines_.values(); }
    bool isEmpty() const { return lines_.isEmpty(); }
    const std::function<bool(int)>& resultAccount() const { return resultAccount_; }

private:
    std::function<bool(int)> resultAccount_;
    QMap<QString, AssetPostingLine> lines_;
};

} // namespace morvel::assets
