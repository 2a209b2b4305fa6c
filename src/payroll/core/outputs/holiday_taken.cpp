#include "payroll/core/outputs/holiday_taken.h"

#include "payroll/core/netpay/net_pay_run.h"
#include "platform/store/database.h"

namespace morvel::payroll {

std::shared_ptr<report::MemoryDataset> holiday_taken(store::Database& payroll, const OutputFilter& filter, int month) {
    QVariantList params{month};
    const QString sql =
        QStringLiteral("SELECT Cislo_pracovnika, Jmeno, Prijmeni, TOTAL(CASE WHEN Modul = 71 THEN Hodnota END) AS M71, "
                       "TOTAL(CASE WHEN Modul = 72 THEN Hodnota END) AS M72 FROM %1 WHERE Mesic = ? AND Modul IN (71, 72)")
            .arg(pay_list_name(month)) +
        filter.condition(QStringLiteral("Cislo_pracovnika"), params) +
        QStringLiteral(" GROUP BY Cislo_pracovnika, Jmeno, Prijmeni ORDER BY Cislo_pracovnika");
    auto rows = std::make_shared<report::MemoryDataset>(QStringList{
        QStringLiteral("Cislo_pracovnika"), QStringLiteral("Jmeno"), QStringLiteral("Prijmeni"), QStringLiteral("M71"),
        QStringLiteral("M72")});
    store::Query q = payroll.query(sql, params);
    while (q.next()) rows->add_row({q.value(0), q.value(1), q.value(2), q.value(3), q.value(4)});
    return rows;
}

} // namespace morvel::payroll
