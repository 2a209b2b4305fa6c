#include "livestock/core/browse/animal_completion.h"

#include "livestock/core/records/animal_rows.h"
#include "livestock/core/tables/livestock_tables.h"
#include "platform/store/database.h"

namespace morvel::livestock {

QList<store::Record> animals_to_complete(store::Database& db) {
    return db.query(QStringLiteral("SELECT * FROM Zvi_pol ORDER BY Staj, Kategorie, Pocitadlo")).all();
}

bool lacks_register_data(const store::Record& row) {
    return row.text(QStringLiteral("Plemeno")).trimmed().isEmpty() ||
           row.text(QStringLiteral("StatniRegOtce")).trimmed().isEmpty() ||
           row.date(QStringLiteral("Datum_narozeni")).isNull() || row.date(QStringLiteral("Datum_zarazeni")).isNull();
}

bool complete_animal(store::Database& db, qint64 id, const AnimalCompletion& v) {
    bool found = false;
    db.transaction(
        [&] {
            found = !animal_row(db, id).isEmpty();
            if (!found) return;
            QVariantHash change{{QStringLiteral("Plemeno"), v.breed.left(2)},
                                {QStringLiteral("StatniRegOtce"), v.father_register.left(30)}};
            if (!v.entry_date.isNull()) change.insert(QStringLiteral("Datum_zarazeni"), v.entry_date.toIsoDate());
            if (!v.birth_date.isNull()) change.insert(QStringLiteral("Datum_narozeni"), v.birth_date.toIsoDate());
            update_animal_row(db, id, change);
        },
        {item_records_table});
    return found;
}

} // namespace morvel::livestock
