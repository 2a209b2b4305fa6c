#include "payroll/core/annual_tax/employee_card_row.h"

#include "platform/store/database.h"
#include "platform/store/query.h"

namespace morvel::payroll {

std::shared_ptr<report::MemoryDataset> employee_card_row(store::Database& payroll, int employee) {
    store::Query q = payroll.query(
        QStringLiteral("SELECT Cislo, Prijmeni, Jmeno, Titul, rc, Ulice, Bydliste, PSC, narozen,"
                       " COALESCE(Odp_poplatnik, 0) AS Odp_poplatnik, COALESCE(Odp_invalidita, 0) AS Odp_invalidita"
                       " FROM Os_karty WHERE Cislo = ? ORDER BY Pocitadlo LIMIT 1"),
        {employee});
    auto card = std::make_shared<report::MemoryDataset>(q.columnNames());
    if (q.next()) {
        QVariantList row;
        for (int i = 0; i < q.columnCount(); ++i) row << q.value(i);
        card->add_row(row);
    }
    return card;
}

} // namespace morvel::payroll
