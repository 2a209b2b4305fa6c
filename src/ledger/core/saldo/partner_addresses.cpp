/*
 * Loads the address table once into two hashes, one by partner number and one by VAT number, and
 * answers lookups from memory. Changes made to the table later are not seen.
 */
#include "ledger/core/saldo/partner_addresses.h"

#include "platform/store/database.h"
#include "shared/core/address_book/address_table.h"

namespace morvel::ledger {

PartnerAddresses::PartnerAddresses(store::Database& db) {
    // Without the table both hashes stay empty and each lookup returns null.
    if (!db.tableExists(address_table)) return;
    store::Query q = db.query(
        QStringLiteral("SELECT Cislo, Radek1, Radek2, Radek3, Radek4, Ico, Dic, Psc FROM %1 ORDER BY rowid").arg(address_table));
    while (q.next()) {
        PartnerAddress a;
        for (int i = 0; i < 4; ++i) a.lines[i] = q.value(1 + i).toString();
        a.ico = q.value(5).toString();
        a.dic = q.value(6).toString();
        a.psc = q.value(7).toString();
        const int number = int(q.int64(0));
        if (!by_number_.contains(number)) by_number_.insert(number, a);
        const QString dic = a.dic.trimmed().toUpper();
        // Rows come in rowid order and the first one wins; a blank VAT number is not indexed.
        if (!dic.isEmpty() && !by_dic_.contains(dic)) by_dic_.insert(dic, a);
    }
}

const PartnerAddress* PartnerAddresses::find(int partner) const {
    const auto it = by_number_.constFind(partner);
    return it == by_number_.cend() ? nullptr : &*it;
}

// The text is trimmed and upper-cased just as the stored keys are.
const PartnerAddress* PartnerAddresses::find_by_dic(const QString& dic) const {
    const auto it = by_dic_.constFind(dic.trimmed().toUpper());
    return it == by_dic_.cend() ? nullptr : &*it;
}

} // namespace morvel::ledger
