#include "ledger/core/recap/account_balances.h"

#include "platform/store/database.h"
#include "shared/core/amounts.h"

#include <QStringList>

namespace morvel::ledger {

QList<AccountBalance> account_balances(store::Database& db, int month, int year,
                                       const std::array<std::int16_t, 5>& chosen, bool only_chosen) {
    QStringList lines{QStringLiteral("select su, au, (coalesce(sum(kcs_md), 0) - coalesce(sum(kcs_dal), 0)) "
                                     "as zustatek from uctovano"),
                      QStringLiteral("where"),
                      QStringLiteral("((mesic_zuctovani <= ? and rok_zuctovani = ?)"),
                      QStringLiteral("or (rok_zuctovani < ?))")};
    QVariantList params{month, year, year};
    if (only_chosen) {
        QStringList terms;
        for (std::int16_t account : chosen) {
            if (account <= 0) continue;
            terms << QStringLiteral("SU=?");
            params << account;
        }
        if (!terms.isEmpty())
            lines << QStringLiteral("AND (") + terms.join(QStringLiteral(" OR ")) + QStringLiteral(")");
    }
    lines << QStringLiteral("group by su, au order by su, au");

    QList<AccountBalance> balances;
    store::Query q = db.query(lines.join(QLatin1Char('\n')), params);
    while (q.next())
        balances << AccountBalance{q.value(0).toInt(), q.value(1).toInt(),
                                   round_to(2, false, q.value(2).toDouble())};
    return balances;
}

} // namespace morvel::ledger
