#include "service/core/payroll_utilities/optional_attributes_refresh.h"

#include "payroll/core/tables/payroll_tables.h"
#include "platform/store/database.h"

namespace morvel::service {

QStringList refresh_optional_attributes(const QString& payroll_folder,
                                        const std::function<void(const QString& table)>& table_started,
                                        const std::function<void(int done, int total)>& progress) {
    QList<store::Record> cards;
    {
        store::Database db(payroll_folder);
        cards = db.query(QStringLiteral("SELECT Cislo, Prijmeni, Jmeno, Titul, Volit_1, Volit_2, Volit_3, Volit_4, Volit_5,"
                                        " Volit_6, Volit_7, Volit_8, Volit_9, Volit_10 FROM Os_karty ORDER BY Pocitadlo"))
                    .all();
    }
    QStringList changed;
    for (const char* stem : {"Hrube", "Listin"})
        for (int month = 1; month <= 12; ++month) {
            const QString table = payroll::month_table_name(QString::fromLatin1(stem), month);
            store::Database db(payroll_folder);  // each table on its own: a statement reaches at most ten files
            if (!db.tableExists(table)) continue;
            if (table_started) table_started(table);
            const bool pay_list = table.startsWith(QLatin1String("Lis"));
            const QString sql = QStringLiteral("UPDATE %1 SET Prijmeni = ?, Jmeno = ?, Volit_1 = ?, Volit_2 = ?, Volit_3 = ?,"
                                               " Volit_4 = ?, Volit_5 = ?, Volit_6 = ?, Volit_7 = ?, Volit_8 = ?,"
                                               " Volit_9 = ?, Volit_10 = ? WHERE Cislo_pracovnika = ?")
                                    .arg(table);
            db.transaction([&] {
                int done = 0;
                for (const store::Record& card : cards) {
                    QString first_name = card.text(QStringLiteral("Jmeno"));
                    const QString title = card.text(QStringLiteral("Titul")).trimmed();
                    if (pay_list && !title.isEmpty()) first_name += QStringLiteral(", ") + card.text(QStringLiteral("Titul"));
                    QVariantList values{card.value(QStringLiteral("Prijmeni")), first_name};
                    for (int k = 1; k <= 10; ++k) values << card.value(QStringLiteral("Volit_%1").arg(k));
                    values << card.value(QStringLiteral("Cislo"));
                    db.exec(sql, values);
                    if (progress) progress(++done, static_cast<int>(cards.size()));
                }
            });
            changed << table;
        }
    return changed;
}

} // namespace morvel::service
