/*
 * Takes one month back out of the records in a single transaction: the group rows go with one
 * DELETE, then each row of Zvi_pol is either deleted or updated. For an update the changed columns
 * are gathered in one hash, first those of an undone removal with the months from
 * restored_depreciation, then the cleared columns of the month, and update_animal_row writes them
 * together.
 */
#include "livestock/core/records/month_deletion.h"

#include "livestock/core/records/animal_rows.h"
#include "livestock/core/tables/livestock_tables.h"
#include "platform/store/database.h"

namespace morvel::livestock {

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
                // Entry is tested first: an animal that entered and left in this month is deleted,
                // and its removal is not counted as undone.
                if (row.integer(QStringLiteral("mesic_zuctovani_zar")) == month) {
                    db.exec(QStringLiteral("DELETE FROM Zvi_pol WHERE Pocitadlo = ?"), {id});
                    ++done.animals_deleted;
                } else {
                    QVariantHash change;
                    if (row.integer(QStringLiteral("mesic_zuctovani_vyr")) == month) {
                        for (const char* field : {"Datum_vyrazeni", "Pohyb_vyr", "Doklad_vyr", "mesic_zuctovani_vyr",
                                                  "Text_vyr", "Datum_Zapisu_vyr", "kam"})
                            change.insert(QString::fromLatin1(field), QVariant());
                        // restored_depreciation only ever clears this flag, so it has to start as
                        // true for each animal. When it is cleared the animal is still restored,
                        // by the percent in its own row.
                        bool category_found = true;
                        change.insert(restored_depreciation(db, row, month, &category_found));
                        if (!category_found) done.messages << QStringLiteral("Chyba při hledání kategorie v parametrech");
                        ++done.removals_undone;
                    }
                    // The corrections go too: entering the month again would add them a second time.
                    for (const char* prefix :
                         {"kcs_", "Doklad_", "kg_", "Koruny_", "Datum_Zapisu_prir_", "kg_kor_", "Koruny_kor_"})
                        change.insert(QString::fromLatin1(prefix) + m, QVariant());
                    update_animal_row(db, id, change);
                }
                // Deleted rows count too, so the last call gets the full number of rows; it still
                // comes inside the transaction.
                if (progress) progress(++count, int(rows.size()));
            }
        },
        {group_records_table, item_records_table, categories_table});
    return done;
}

} // namespace morvel::livestock
