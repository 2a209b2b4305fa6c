/*
 * Takes back the latest movements of the browse, from a chosen row to the end of the list, and
 * words the questions and messages around it. The texts are built by functions that don't touch
 * the database; only revert_movements writes, and it doesn't ask deletion_refusal itself, so the
 * caller must do that first. Each row is undone by its type: a record is deleted, or columns of an
 * animal's record are emptied. The result carries either counts with the rows not found, or a
 * database error, and deletion_report turns it into the closing message.
 */
#include "livestock/core/browse/movement_deletion.h"

#include "livestock/core/records/animal_rows.h"
#include "livestock/core/tables/livestock_tables.h"
#include "platform/store/database.h"
#include "platform/store/record.h"
#include "platform/store/store_error.h"

namespace morvel::livestock {

namespace {

// The inventory number goes through qint64 because a double printed directly would turn 1234567
// into 1.23457e+06. The stable is padded to two digits, so 5 reads 05.
QString row_named(const MovementRow& r) {
    QString text = QStringLiteral("měsíc %1, kategorie %2, stáj %3, pohyb %4")
                       .arg(r.month)
                       .arg(r.category)
                       .arg(r.stable, 2, 10, QLatin1Char('0'))
                       .arg(r.movement);
    if (r.type != GroupMovementRow) text += QStringLiteral(", inv. číslo ") + QString::number(qint64(r.number));
    if (r.document != 0) text += QStringLiteral(", doklad ") + QString::number(r.document);
    return text;
}

// Undoes one row's movement in its source table; false when the source row is gone.
bool revert_row(store::Database& db, const MovementRow& r) {
    if (r.type == GroupMovementRow)
        return db.exec(QStringLiteral("DELETE FROM Zvi_hrom WHERE Pocitadlo = ?"), {r.source}) > 0;
    // Read before anything is changed: an empty record means the animal is gone, and the removal
    // case still needs the old removal month from it.
    const store::Record row = animal_row(db, r.source);
    if (row.isEmpty()) return false;
    QVariantHash change;
    switch (r.type) {
    // The entry created the animal, so its whole record goes, along with the removal and monthly
    // columns in it. Rows of the same animal later in the list must therefore be undone earlier.
    case AnimalEntryRow:
        db.exec(QStringLiteral("DELETE FROM Zvi_pol WHERE Pocitadlo = ?"), {r.source});
        return true;
    case AnimalRemovalRow: {
        // An invalid QVariant stands for an empty column, so the animal counts as not removed once
        // the update is written.
        for (const char* field :
             {"Datum_vyrazeni", "Pohyb_vyr", "Doklad_vyr", "mesic_zuctovani_vyr", "Text_vyr", "kam", "Datum_Zapisu_vyr"})
            change.insert(QString::fromLatin1(field), QVariant());
        // The removal ended the depreciation in its month; held again, the animal is depreciated on.
        const int removed = row.integer(QStringLiteral("mesic_zuctovani_vyr"));
        // The depreciation columns join the same update as the cleared removal. A record without a
        // removal month is restored from month 1.
        change.insert(restored_depreciation(db, row, removed > 0 ? removed : 1, nullptr));
        break;
    }
    case WeightGainRow:
        // Only the columns of the row's own month are emptied; the animal's other months stay.
        for (const char* prefix : {"Doklad_", "kg_", "kg_kor_", "Koruny_", "Koruny_kor_", "Datum_Zapisu_prir_"})
            change.insert(month_column(prefix, r.month), QVariant());
        break;
    case AssetIncreaseRow:
        for (const char* prefix : {"kcs_", "Datum_Zapisu_prir_"}) change.insert(month_column(prefix, r.month), QVariant());
        break;
    // An unknown type changes nothing and is reported like a missing record.
    default:
        return false;
    }
    update_animal_row(db, r.source, change);
    return true;
}

} // namespace

// All three conditions are tested, so the user sees every reason at once. Unsorted and unlimited
// matter because the deletion runs to the end of the list, which is the latest written part only
// when nothing is reordered or left out.
QString deletion_refusal(bool written_order, bool any_limit, const MovementRow& current) {
    QStringList reasons;
    if (!written_order)
        reasons << QStringLiteral("Věty lze vypouštět jen pokud je soubor ve stavu \"netříděno\".");
    if (any_limit) reasons << QStringLiteral("Věty lze vypouštět jen pokud není v zadání pro výběr žádné omezení.");
    if (current.movement == move_in || current.movement == transfer_in)
        reasons << QStringLiteral("U převodu (přesunu) musíte vypouštět od věty 99 (98).");
    return reasons.join(QStringLiteral("\n\n"));
}

// Czech needs three forms: one item, two to four, and five or more; 3 gives "poslední 3 položky?"
// and 5 gives "posledních 5 položek?".
QString deletion_question(int count) {
    QString tail;
    if (count == 1)
        tail = QStringLiteral("poslední položku?");
    else if (count <= 4)
        tail = QStringLiteral("poslední %1 položky?").arg(count);
    else
        tail = QStringLiteral("posledních %1 položek?").arg(count);
    return QStringLiteral("Opravdu chcete vypustit ") + tail;
}

QString large_deletion_question(int count) {
    if (count <= 10) return {};
    return QStringLiteral("K nevratnému smazání bylo zvoleno více než 10 záznamů.\nOpravdu chcete pokračovat v mazání?");
}

// With ten rows and `from` 7, the indexes go 9, 8, 7. A start outside the list, which includes any
// start in an empty list, returns an empty result without opening a transaction.
MovementDeletion revert_movements(store::Database& db, const LivestockCodeLists&, const QList<MovementRow>& rows,
                                  int from) {
    MovementDeletion done;
    if (from < 0 || from >= rows.size()) return done;
    try {
        db.transaction(
            [&] {
                // Counting starts inside the transaction body, so a repeated run of the body would
                // not add to the counts of an earlier one.
                done = {};
                for (int i = int(rows.size()) - 1; i >= from; --i) {
                    // A missing source is noted and the loop goes on; it doesn't throw, so the
                    // other rows are still undone.
                    if (revert_row(db, rows[i]))
                        ++done.reverted;
                    else
                        done.failures << row_named(rows[i]);
                }
            },
            {group_records_table, item_records_table, categories_table});
    } catch (const store::StoreError& e) {
        // The counts describe work the failed transaction did not keep, so they are dropped before
        // the error is stored.
        done = {};
        done.error = e.message();
    }
    return done;
}

QString deletion_report(const MovementDeletion& done) {
    // An error excludes counts and failures, so it makes up the whole message.
    if (!done.error.isEmpty())
        return QStringLiteral("Položky se nepodařilo vypustit, nic nebylo smazáno.\n\n") + done.error;
    QString text;
    if (done.reverted == 1)
        text = QStringLiteral("Byla smazána poslední položka.");
    else if (done.reverted >= 2 && done.reverted <= 4)
        text = QStringLiteral("Byly smazány poslední %1 položky.").arg(done.reverted);
    else
        text = QStringLiteral("Bylo smazáno posledních %1 položek.").arg(done.reverted);
    // Missing records are added below the count, since both can occur in one run.
    if (!done.failures.isEmpty()) {
        text += QStringLiteral("\n\nZávažná chyba při výmazu věty 2 - nepokračujte.\nNenalezeno v evidenci (%1):\n")
                    .arg(done.failures.size()) +
                done.failures.join(QLatin1Char('\n'));
    }
    return text;
}

} // namespace morvel::livestock
