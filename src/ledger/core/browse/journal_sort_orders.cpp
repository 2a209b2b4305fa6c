/*
 * Supplies the journal browse with its fixed list of orders, each pairing a caption with an index
 * name, and with its row-count label. The list is built on the first call and then shared, so the
 * returned reference stays valid.
 */
#include "ledger/core/browse/journal_sort_orders.h"

#include "shared/core/text_format.h"

namespace morvel::ledger {

const QList<JournalSortOrder>& journal_sort_orders() {
    static const QList<JournalSortOrder> orders{
        {QStringLiteral("netřídit"), QString()},
        {QStringLiteral("měs-dávka"), QStringLiteral("By_Tr1")},
        {QStringLiteral("měs-zúčtováno"), QStringLiteral("By_Tr2")},
        {QStringLiteral("měs-doklad"), QStringLiteral("By_Tr3")},
        {QStringLiteral("měs-SU-AU-stř-výk"), QStringLiteral("By_Tr5")},
        {QStringLiteral("SU-AU-stř-měs-dokl"), QStringLiteral("By_Tr4")},
        {QStringLiteral("SU-AU-stř-výk"), QStringLiteral("By_Tr6")},
        {QStringLiteral("měs-SU-AU-Kč"), QStringLiteral("By_Tr7")},
        {QStringLiteral("SU-AU-Kč"), QStringLiteral("By_Tr8")},
        {QStringLiteral("měs-Kč"), QStringLiteral("By_Tr9")},
        {QStringLiteral("Kč"), QStringLiteral("By_Tr10")},
    };
    return orders;
}

QString journal_count_text(qint64 rows) {
    QString grouped = format_grouped(static_cast<double>(rows));
    // Relies on format_grouped ending in a separator and two decimals; another number of decimals
    // would cut digits of the count.
    grouped.chop(3); // ",00"
    return grouped + QStringLiteral(" záznamů");
}

} // namespace morvel::ledger
