#include "ledger/core/control/open_items_query.h"

#include "ledger/core/control/ledger_control_record.h"

#include <QStringList>

namespace morvel::ledger {

QString Nastav_Query_pro_saldo(const LedgerControlRecord& c) {
    QStringList terms;
    for (const auto* list : {&c.customer_vat_accounts, &c.customer_other_accounts, &c.supplier_vat_accounts,
                             &c.supplier_other_accounts})
        for (std::int16_t account : *list) terms << QStringLiteral("(su = %1)").arg(account);
    return QStringLiteral("select * from uctovano where ((su <> 0) and (") + terms.join(QStringLiteral(" or ")) +
           QStringLiteral("))") + QStringLiteral("order by su,au,st,dod_odb,cfa");
}

QString where_pro_saldokontove_ucty(const LedgerControlRecord& c, int kind) {
    QStringList terms;
    auto add = [&](const std::array<std::int16_t, 5>& accounts) {
        for (std::int16_t a : accounts)
            if (a != 0) terms << QStringLiteral("SU=%1").arg(a);
    };
    if (kind == 0 || kind == 1) add(c.customer_vat_accounts);
    if (kind == 0 || kind == 2) add(c.supplier_vat_accounts);
    return QLatin1Char('(') + terms.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

} // namespace morvel::ledger
