/*
 * Flattens two tables into one list of movement rows that pass the user's limits. A row of
 * Zvi_hrom gives at most one group movement; a row of Zvi_pol can give an entry, a removal and one
 * row per month for a weight gain or an increase of asset value. check_movement_limits has to pass
 * before load_movements runs, because the loader builds column names from the months without
 * testing them. The list comes out in table order, and sort_as_written can then reorder it by the
 * time of writing.
 */
#include "livestock/core/browse/movement_browse.h"

#include "livestock/core/code_lists/livestock_code_lists.h"
#include "livestock/core/control/livestock_control_record.h"
#include "livestock/core/records/animal_rows.h"
#include "livestock/core/values/animal_values.h"
#include "platform/store/database.h"

#include <algorithm>
#include <cmath>

namespace morvel::livestock {

namespace {

// Both ends belong to the range; a range whose start is above its end matches nothing.
bool in_range(qint64 value, qint64 from, qint64 to) { return from <= value && value <= to; }

// Both limits are inclusive, and a null limit sets no condition. Once either limit is set, a row
// without a date is left out, since it cannot be shown to lie inside.
bool date_within(DateValue date, const MovementLimits& l) {
    if (!l.date_from.isNull() && (date.isNull() || date.days() < l.date_from.days())) return false;
    if (!l.date_to.isNull() && (date.isNull() || date.days() > l.date_to.days())) return false;
    return true;
}

// The entry or removal of an animal as the browse lists it, with the values at the end of its month.
MovementRow animal_movement(const store::Record& row, int type, int month, const char* suffix) {
    // Builds the column name for one side: with "zar", "Pohyb_" becomes "Pohyb_zar".
    const auto f = [suffix](const char* stem) { return QString::fromLatin1(stem) + QString::fromLatin1(suffix); };
    MovementRow r;
    r.type = type;
    r.source = row.value(QStringLiteral("Pocitadlo")).toLongLong();
    r.month = month;
    r.category = row.integer(QStringLiteral("Kategorie"));
    r.stable = row.integer(QStringLiteral("Staj"));
    r.movement = row.integer(f("Pohyb_"));
    r.document = row.value(f("Doklad_")).toLongLong();
    r.stamp = row.text(f("Datum_Zapisu_"));
    r.number = row.number(QStringLiteral("Inv_cislo"));
    // A row of Zvi_pol stands for a single animal, so the piece count is fixed.
    r.item_pieces = 1;
    const AnimalValues v = animal_values(row, month);
    r.item_kg = v.kg;
    r.item_crowns = v.crowns;
    r.item_asset_value = v.asset_value;
    // `type` selects the date, partner, text and register columns, while `suffix` selects
    // movement, document and stamp. The two must name the same side, or the row would mix entry
    // and removal data.
    if (type == AnimalEntryRow) {
        r.date = row.date(QStringLiteral("Datum_zarazeni"));
        r.partner = row.number(QStringLiteral("odkud"));
        r.text = row.text(QStringLiteral("Text_zar"));
        r.register_entry = row.text(QStringLiteral("Datum_hlaseni_UE_zar"));
    } else {
        r.date = row.date(QStringLiteral("Datum_vyrazeni"));
        r.partner = row.number(QStringLiteral("kam"));
        r.text = row.text(QStringLiteral("Text_vyr"));
        r.register_removal = row.text(QStringLiteral("Datum_hlaseni_UE_vyr"));
    }
    return r;
}

// The captions hold Czech letters in UTF-8, so they must not be read with fromLatin1 as the column
// names are.
QString range_piece(const char* caption, qint64 from, qint64 to) {
    return QString::fromUtf8(caption) + QString::number(from) + QStringLiteral(" - ") + QString::number(to);
}

} // namespace

// The number beside the message tells which month is at fault: 0 the first, 1 the last. A reversed
// pair such as 9 to 3 is reported at the first.
LimitRefusal check_movement_limits(const MovementLimits& l) {
    const QString outside = QStringLiteral("Měsíc musí být v intervalu 1 až 12.");
    if (!in_range(l.month_from, 1, 12)) return {outside, 0};
    if (!in_range(l.month_to, 1, 12)) return {outside, 1};
    if (l.month_from > l.month_to) return {QStringLiteral("Účetní období Od nemůže být větší než účetní období Do."), 0};
    return {};
}

QList<MovementRow> load_movements(store::Database& db, const LivestockCodeLists& lists,
                                  const LivestockControlRecord& control, const MovementLimits& l,
                                  const std::function<bool()>& stopped, bool* interrupted,
                                  const std::function<void(int, int)>& progress) {
    QList<MovementRow> rows;
    if (interrupted) *interrupted = false;
    // Asked once per table row. Sets `interrupted` so that the caller can tell a cut-short list
    // from a complete one; both callbacks and the pointer may be empty.
    const auto stop = [&] {
        if (stopped && stopped()) {
            if (interrupted) *interrupted = true;
            return true;
        }
        return false;
    };
    const QList<store::Record> group = db.query(QStringLiteral("SELECT * FROM Zvi_hrom ORDER BY Pocitadlo")).all();
    int done = 0;
    for (const store::Record& g : group) {
        // A stop returns the rows gathered so far, not an empty list.
        if (stop()) return rows;
        MovementRow r;
        r.type = GroupMovementRow;
        r.source = g.value(QStringLiteral("Pocitadlo")).toLongLong();
        r.month = g.integer(QStringLiteral("mesic_zuctovani"));
        r.document = g.value(QStringLiteral("Doklad")).toLongLong();
        r.category = g.integer(QStringLiteral("Kategorie"));
        r.stable = g.integer(QStringLiteral("Staj"));
        r.movement = g.integer(QStringLiteral("Pohyb"));
        r.date = g.date(QStringLiteral("Datum_pohybu"));
        // The limits are tested on the columns read above; amounts, partner and texts are read
        // only for rows that pass.
        if (in_range(r.month, l.month_from, l.month_to) && date_within(r.date, l) &&
            in_range(r.category, l.category_from, l.category_to) && in_range(r.movement, l.movement_from, l.movement_to) &&
            in_range(r.document, l.document_from, l.document_to)) {
            r.group_pieces = g.value(QStringLiteral("Ksp")).toLongLong();
            r.group_kg = g.number(QStringLiteral("Kgp"));
            r.group_price = g.number(QStringLiteral("Cenap"));
            r.group_crowns = g.number(QStringLiteral("Kcsp"));
            r.partner = g.number(QStringLiteral("odkud_kam"));
            r.text = g.text(QStringLiteral("Text"));
            r.stamp = g.text(QStringLiteral("Datum_Zapisu"));
            rows << r;
        }
        // Rows left out by the limits are counted too, so the count reaches the total.
        if (progress) progress(++done, int(group.size()));
    }
    const QList<store::Record> items = db.query(QStringLiteral("SELECT * FROM Zvi_pol ORDER BY Pocitadlo")).all();
    // Gains and increases take their movement number from the control record, not from the
    // animal's row, so the movement limit is decided once for the whole table.
    const bool gains_wanted = in_range(control.gain_movement, l.movement_from, l.movement_to);
    const bool increases_wanted = in_range(control.increase_movement, l.movement_from, l.movement_to);
    // The count starts again for the second table, so progress runs from 1 to the total twice,
    // with a different total each time.
    done = 0;
    for (const store::Record& a : items) {
        if (stop()) return rows;
        // Reported before the category test, as the `continue` below would otherwise skip it.
        if (progress) progress(++done, int(items.size()));
        const int category = a.integer(QStringLiteral("Kategorie"));
        if (!in_range(category, l.category_from, l.category_to)) continue;
        // Tests one side of the animal against the month, date, movement and document limits.
        // Entry and removal are tested separately, so an animal bought in March and sold in August
        // gives only its removal when the months are limited to 7 to 12.
        const auto wanted = [&](const char* suffix, const char* date) {
            const auto f = [suffix](const char* stem) { return QString::fromLatin1(stem) + QString::fromLatin1(suffix); };
            return in_range(a.integer(f("mesic_zuctovani_")), l.month_from, l.month_to) &&
                   date_within(a.date(QString::fromLatin1(date)), l) &&
                   in_range(a.integer(f("Pohyb_")), l.movement_from, l.movement_to) &&
                   in_range(a.value(f("Doklad_")).toLongLong(), l.document_from, l.document_to);
        };
        if (wanted("zar", "Datum_zarazeni"))
            rows << animal_movement(a, AnimalEntryRow, a.integer(QStringLiteral("mesic_zuctovani_zar")), "zar");
        if (wanted("vyr", "Datum_vyrazeni"))
            rows << animal_movement(a, AnimalRemovalRow, a.integer(QStringLiteral("mesic_zuctovani_vyr")), "vyr");
        // The category's record kind decides what the months may give: weight gains for
        // ItemRecords, value increases for ItemRecordsWithAssets, nothing for other kinds.
        const int kind = lists.record_kind(category);
        for (int m = l.month_from; m <= l.month_to; ++m) {
            MovementRow r;
            r.source = a.value(QStringLiteral("Pocitadlo")).toLongLong();
            r.month = m;
            r.category = category;
            r.stable = a.integer(QStringLiteral("Staj"));
            r.stamp = a.text(month_column("Datum_Zapisu_prir_", m));
            r.number = a.number(QStringLiteral("Inv_cislo"));
            if (kind == ItemRecords && gains_wanted) {
                // The gain and its correction are merged into one row: 30 kg with a correction of
                // -5 is listed as 25 kg.
                const double kg = a.number(month_column("kg_", m)) + a.number(month_column("kg_kor_", m));
                const double crowns = a.number(month_column("Koruny_", m)) + a.number(month_column("Koruny_kor_", m));
                r.document = a.value(month_column("Doklad_", m)).toLongLong();
                // A month is listed when either kilograms or crowns remain. If a correction
                // cancels the kilograms but leaves crowns, the row stays; if both come to zero, it
                // is dropped.
                if ((std::abs(kg) > 0.001 || std::abs(crowns) > 0.001) &&
                    in_range(r.document, l.document_from, l.document_to)) {
                    r.type = WeightGainRow;
                    r.movement = control.gain_movement;
                    r.item_kg = kg;
                    r.item_crowns = crowns;
                    // The text is the one from the animal's entry, repeated for each listed month.
                    r.text = a.text(QStringLiteral("Text_zar"));
                    rows << r;
                }
            } else if (kind == ItemRecordsWithAssets && increases_wanted) {
                const double increase = a.number(month_column("kcs_", m));
                // The absolute value is tested, so a decrease is listed as well, with its minus
                // sign.
                if (std::abs(increase) > 0.001) {
                    r.type = AssetIncreaseRow;
                    r.movement = control.increase_movement;
                    r.item_asset_value = increase;
                    r.text = QStringLiteral("povýšení hodnoty");
                    rows << r;
                }
            }
        }
    }
    return rows;
}

void sort_as_written(QList<MovementRow>& rows) {
    // Stamps are compared as text, so rows with an empty stamp come first. The sort must be
    // stable: rows with equal stamps keep their table order, which an ordinary sort would not
    // promise.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const MovementRow& a, const MovementRow& b) { return a.stamp < b.stamp; });
}

// Names only the limits that differ from the full range; changing one end is enough to show the
// pair. Categories 100 to 199 and movements 1 to 49 give "OMEZENÍ:  kategorie: 100 - 199,  pohyb:
// 1 - 49". The full ranges compared here must agree with the values the limits start from, or an
// untouched selection would be described as limited.
QString movement_limits_description(const MovementLimits& l) {
    QStringList pieces;
    if (l.month_from != 1 || l.month_to != 12) pieces << range_piece("období: ", l.month_from, l.month_to);
    if (!l.date_from.isNull()) pieces << QStringLiteral("od ") + l.date_from.toText();
    if (!l.date_to.isNull()) pieces << QStringLiteral("do ") + l.date_to.toText();
    if (l.category_from != 1 || l.category_to != 999) pieces << range_piece("kategorie: ", l.category_from, l.category_to);
    if (l.movement_from != 1 || l.movement_to != 99) pieces << range_piece("pohyb: ", l.movement_from, l.movement_to);
    if (l.document_from != 1 || l.document_to != 99999999)
        pieces << range_piece("doklad: ", l.document_from, l.document_to);
    return pieces.isEmpty() ? QStringLiteral("bez omezení") : QStringLiteral("OMEZENÍ:  ") + pieces.join(QStringLiteral(",  "));
}

} // namespace morvel::livestock
