/*
 * Checks a typed correction of one listed movement and writes it back to the table row the
 * movement came from. check_correction turns the typed texts into a refusal or an empty result and
 * touches nothing; correct_movement converts the same texts again and stores them without
 * repeating the checks, so it has to run after a check that came back empty. The row's type picks
 * the table, and its source number picks the record in it. The listed row is changed last, after
 * the database has taken the values.
 */
#include "livestock/core/browse/movement_correction.h"

#include "livestock/core/code_lists/livestock_code_lists.h"
#include "livestock/core/records/animal_rows.h"
#include "livestock/core/tables/livestock_tables.h"
#include "platform/store/database.h"

namespace morvel::livestock {

// The tests run in a fixed order and the first failure returns, so later tests can rely on earlier
// ones, and the user gets one message and one field at a time.
CorrectionRefusal check_correction(const LivestockCodeLists& lists, const MovementRow& row, const MovementCorrection& c) {
    const int before = row.movement;
    if (c.movement.trimmed().isEmpty()) return {QStringLiteral("Nezadali jste pohyb."), CorrectMovement};
    const int after = c.movement.trimmed().toInt();
    // Keeping a compulsory number unchanged passes here, so the other fields of such a movement
    // can still be corrected.
    if (is_compulsory_movement(before) && after != before)
        return {QStringLiteral("Původni pohyb byl %1, a ten nelze při opravě měnit.").arg(before), CorrectMovement};
    if (is_compulsory_movement(after) && after != before)
        return {QStringLiteral("Opravený pohyb nemůže mít hodnotu %1.").arg(after), CorrectMovement};
    if (!lists.movement_exists(after)) return {QStringLiteral("Pohyb číslo %1 není povolen.").arg(after), CorrectMovement};
    // These two tests keep the direction: by their messages a number below move_in is a receipt
    // and one above 50 an issue, and neither may become the other.
    if (before < move_in && after > 50)
        return {QStringLiteral("Nepovolená oprava u pohybu - z příjmu jste udělali výdej."), CorrectMovement};
    if (before > 50 && after < move_in)
        return {QStringLiteral("Nepovolená oprava u pohybu - z výdeje jste udělali příjem."), CorrectMovement};
    if (c.date.isNull()) return {QStringLiteral("Nezadali jste datum."), CorrectDate};
    if (c.document.trimmed().isEmpty()) return {QStringLiteral("Nezadali jste číslo dokladu."), CorrectDocument};
    // The category comes from the listed row because a correction can't change it; it makes the
    // partner either required or forbidden.
    const bool tracked = lists.tracked_in_register(row.category);
    const bool partner = !c.partner.trimmed().isEmpty();
    if (tracked && !partner)
        return {QStringLiteral("Kategorie se sleduje v ÚE - musíte zadat \"odkud-kam\"."), CorrectPartner};
    if (!tracked && partner)
        return {QStringLiteral("Kategorie se nesleduje v ÚE - nelze zadávat \"odkud-kam\"."), CorrectPartner};
    if (row.type != GroupMovementRow && c.number.trimmed().isEmpty())
        return {QStringLiteral("Nezadali jste inventární číslo."), CorrectNumber};
    return {};
}

bool correct_movement(store::Database& db, const LivestockCodeLists&, MovementRow& row, const MovementCorrection& c) {
    const int movement = c.movement.trimmed().toInt();
    const qint64 document = c.document.trimmed().toLongLong();
    const double partner = c.partner.trimmed().isEmpty() ? 0 : c.partner.trimmed().toDouble();
    const double number = c.number.trimmed().toDouble();
    const QString date = c.date.toIsoDate();
    int changed = 0;
    // A group movement owns its whole record, so one UPDATE covers it, and the count of changed
    // records shows whether it was still there.
    if (row.type == GroupMovementRow) {
        changed = db.exec(QStringLiteral("UPDATE Zvi_hrom SET Pohyb = ?, Datum_pohybu = ?, Doklad = ?, Text = ?, "
                                         "odkud_kam = ? WHERE Pocitadlo = ?"),
                          {movement, date, document, c.text, partner, row.source});
    } else if (row.type == AnimalEntryRow || row.type == AnimalRemovalRow) {
        // Entry and removal live side by side in one animal record, so the type chooses which set
        // of columns is written; the inventory number is common to both.
        const bool entry = row.type == AnimalEntryRow;
        // The update below gives no result to test here, so a missing animal has to be noticed
        // before it.
        if (animal_row(db, row.source).isEmpty()) return false;
        update_animal_row(db, row.source,
                          {{QStringLiteral("Inv_cislo"), number},
                           {entry ? QStringLiteral("Pohyb_zar") : QStringLiteral("Pohyb_vyr"), movement},
                           {entry ? QStringLiteral("Datum_zarazeni") : QStringLiteral("Datum_vyrazeni"), date},
                           {entry ? QStringLiteral("Doklad_zar") : QStringLiteral("Doklad_vyr"), document},
                           {entry ? QStringLiteral("Text_zar") : QStringLiteral("Text_vyr"), c.text},
                           {entry ? QStringLiteral("odkud") : QStringLiteral("kam"), partner}});
        changed = 1;
    }
    // Monthly gain and increase rows match neither branch above and end here too, with the listed
    // row left as it was.
    if (changed == 0) return false;
    row.movement = movement;
    row.date = c.date;
    row.document = document;
    row.text = c.text;
    row.partner = partner;
    if (row.type != GroupMovementRow) row.number = number;
    return true;
}

} // namespace morvel::livestock
