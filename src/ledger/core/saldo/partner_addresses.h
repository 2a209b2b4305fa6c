#pragma once
#include <QHash>
#include <QString>
#include <array>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

struct PartnerAddress {
    std::array<QString, 4> lines;  // Radek1-Radek4
    QString psc, ico, dic;
};

// The address book of the ledger folder read once: the first row of each partner number.
class PartnerAddresses {
public:
    explicit PartnerAddresses(store::Database& db);
    const PartnerAddress* find(int partner) const;
    // The first address whose VAT number equals `dic` without regard to case.
    const PartnerAddress* find_by_dic(const QString& dic) const;

private:
    QHash<int, PartnerAddress> by_number_;
    QHash<QString, PartnerAddress> by_dic_;
};

} // namespace morvel::ledger
