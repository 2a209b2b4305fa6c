#include "livestock/core/records/month_deletion.h"

#include "livestock/core/code_lists/livestock_code_lists.h"
#include "livestock/core/records/animal_rows.h"
#include "livestock/core/tables/livestock_tables.h"
#include "livestock/core/values/animal_depreciation.h"
#include "platform/store/database.h"

namespace morvel::livestock {

namespace {

// The depreciation months `month`..12 an animal gets back when its removal is undone; empty
// for an animal without asset values.
QVariantHash restored_depreciation(store::Database& db, const store::Record& row, int month, MonthDeletion& done) {
    double percent = row.number(QStringLiteral("Ucetni_procento"));
    bool herd = percent != 0;
    store::Query category = db.query(
        QStringLiteral("SELECT Ucetni_procento, Jaka_evidence FROM Kateg WHERE Cislo = ? ORDER BY Pocitadlo LIMIT 1"),
        {row.integer(QStringLiteral("Kategorie"))});
    if (category.next()) {
        percent = category.value(0).toDouble();
        herd = category.value(1).toInt() == ItemRecordsWithAssets;
    } else {
        // The row's own percent is the best there is when its category is gone.
        done.messages << QStringLiteral("Chyba při hledání kategorie v parametrech");
    }
    if (!herd) return {};
    const int entered = row.integer(QStringLiteral("mesic_zuctovani_zar"));
    // A transfer is depreciated from its own month, as when it was entered.
    const int reference = row.integer(QStringLiteral("Pohyb_zar")) == transfer_in ? entered - 1 : entered;
    const std::array<double, 12> months =
        animal_accounting_schedule(row.number(QStringLiteral("kcs_0")), row.number(QStringLiteral("opravky_0")),
                                   percent, reference);
    QVariantHash fields;
    for (int m = month; m <= 12; ++m) fields.insert(QStringLiteral("odpis_%1").arg(m), months[m - 1]);
    return fields;
}

} // namespace

MonthDeletion delete_month(store::Database& db, int month, const std::function<void(int, int)>& progress) {
    MonthDeletion done;
    if (month <= 0 || month > 12) return done;
    db.transaction(
        [&] {
            done = {};
            done.group_rows = db.exec(QStringLiteral("DELETE FROM Zvi_hrom WHERE mesic_zuctovani = ?"), {month});
            const QList<store::Record> rows =
                db.query(QStringLiteral("SELECT * FROM Zvi_pol ORDER BY Pocitadlo")).all();
            const QString m = QString::number(month);
            int count = 0;
            for (const store::Record& row : rows) {
                const qint64 id = row.value(QStringLiteral("Pocitadlo")).toLongLong();
                if (row.integer(QStringLiteral("mesic_zuctovani_zar")) == month) {
                    db.exec(QStringLiteral("DELETE FROM Zvi_pol WHERE Pocitadlo = ?"), {id});
                    ++done.animals_deleted;
                } else {
                    QVariantHash change;
                    if (row.integer(QStringLiteral("mesic_zuctovani_vyr")) == month) {
                        for (const char* field : {"Datum_vyrazeni", "Pohyb_vyr", "Doklad_vyr", "mesic_zuctovani_vyr",
                                                  "Text_vyr", "Datum_Zapisu_vyr", "kam"})
                            change.insert(QString::fromLatin1(field), QVariant());
                        change.insert(restored_depreciation(db, row, month, done));
                        ++done.removals_undone;
                    }
                    // The corrections go too: entering the month again would add them a second time.
                    for (const char* prefix :
                         {"kcs_", "Doklad_", "kg_", "Koruny_", "Datum_Zapisu_prir_", "kg_kor_", "Koruny_kor_"})
                        change.insert(QString::fromLatin1(prefix) + m, QVariant());
                    update_animal_row(db, id, change);
                }
                if (progress) progress(++count, int(rows.size()));
            }
        },
        {group_records_table, item_records_table, categories_table});
    return done;
}

} // namespace morvel::livestock
