#pragma once
#include <QHash>
#include <QString>

namespace morvel::store {
class Database;
}

namespace morvel::stock {

// The stock account of each material group, from the posting rules' group rows: "SSS/AAA".
class StockAccounts {
public:
    StockAccounts() = default;
    // Empty when the stock folder has no posting rules.
    static StockAccounts read(store::Database& db);
    // Builds the list from (group, rule) pairs in table order.
    void add(int group, const QString& rule);
    // The account of the first rule of the group, empty when the group has none.
    QString account_of(int group) const;
    // The same, "???/???" for a group without a rule.
    QString account_or_unknown(int group) const;

private:
    QHash<int, QString> accounts_;  // by group: the account of its first rule
};

} // namespace morvel::stock
