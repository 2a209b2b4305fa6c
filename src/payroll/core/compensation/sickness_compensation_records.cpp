#include "payroll/core/compensation/sickness_compensation_records.h"

#include "platform/report/dataset.h"
#include "platform/store/database.h"
#include "shared/core/text_format.h"

namespace morvel::payroll {

std::shared_ptr<report::Dataset> sickness_compensation_records(store::Database& payroll, int employee, int month_from, int month_to) {
    const QStringList amounts{QStringLiteral("Prum_hod_vydelek"), QStringLiteral("Red_hod_vydelek"), QStringLiteral("Hod_nahrada_A"),
                              QStringLiteral("Hod_nahrada_B"), QStringLiteral("Nahrada_A"), QStringLiteral("Nahrada_B"),
                              QStringLiteral("Celkova_nahrada")};
    const QStringList plain{QStringLiteral("Cislo_pracovnika"), QStringLiteral("Mesic"), QStringLiteral("Typ_nahrady"),
                            QStringLiteral("Typ_obdobi"), QStringLiteral("Cislo_dokladu"), QStringLiteral("Dnu_kalendarnich"),
                            QStringLiteral("Dnu_pracovnich"), QStringLiteral("Fond_A"), QStringLiteral("Fond_B"),
                            QStringLiteral("Fond_C"), QStringLiteral("Vyloucene_dny")};
    const QStringList dates{QStringLiteral("Trvani_od"), QStringLiteral("Trvani_do")};
    const QStringList card{QStringLiteral("Prijmeni"), QStringLiteral("Jmeno"), QStringLiteral("rc")};
    auto ds = std::make_shared<report::MemoryDataset>(plain + dates + amounts + card);
    if (!payroll.tableExists(QStringLiteral("Nahrady"))) return ds;
    const bool cards = payroll.tableExists(QStringLiteral("Os_karty"));
    QString sql = QStringLiteral("SELECT n.*, %1 FROM Nahrady n %2 WHERE n.Mesic BETWEEN ? AND ?")
                      .arg(cards ? QStringLiteral("k.Prijmeni, k.Jmeno, k.rc") : QStringLiteral("'' AS Prijmeni, '' AS Jmeno, '' AS rc"),
                           cards ? QStringLiteral("LEFT JOIN Os_karty k ON k.Cislo = n.Cislo_pracovnika") : QString());
    QVariantList params{month_from, month_to};
    if (employee > 0) {
        sql += QStringLiteral(" AND n.Cislo_pracovnika = ?");
        params << employee;
    } else {
        sql += QStringLiteral(" AND n.Cislo_pracovnika > 0");
    }
    sql += QStringLiteral(" ORDER BY n.Cislo_pracovnika, n.Mesic, n.Trvani_od");
    store::Query q = payroll.query(sql, params);
    while (q.next()) {
        const store::Record r = q.record();
        QVariantList row;
        for (const QString& f : plain) row << r.value(f);
        for (const QString& f : dates) row << r.date(f).toText();
        for (const QString& f : amounts) row << format_grouped(r.number(f));
        for (const QString& f : card) row << r.text(f).trimmed();
        ds->add_row(row);
    }
    return ds;
}

} // namespace morvel::payroll
