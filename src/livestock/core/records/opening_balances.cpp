/*
 * Checks typed opening balances and writes them: a group balance becomes one row, an item balance
 * one row for each animal. The refusal functions return the first fault with the field it belongs
 * to, and the save functions repeat none of these checks, so the matching refusal has to come back
 * empty before a save. Each written row takes its own value from the caller's EntryStamp. The
 * functions at the end build the inventory numbers that item_opening_refusal later checks and
 * save_item_opening stores.
 */
#include "livestock/core/records/opening_balances.h"

#include "livestock/core/code_lists/livestock_code_lists.h"
#include "livestock/core/tables/livestock_tables.h"
#include "livestock/core/values/animal_depreciation.h"
#include "livestock/core/values/entry_stamp.h"
#include "platform/store/database.h"
#include "shared/core/text_format.h"

#include <cmath>

namespace morvel::livestock {

namespace {

// A typed "0" counts as filled, so a required amount such as the accumulated depreciation can be
// zero but not left blank.
bool filled(const QString& text) { return is_not_blank(text); }

OpeningRefusal refuse(const QString& message, OpeningField field) { return {message, field}; }

// The checks both windows share, up to the stable.
OpeningRefusal category_and_stable_refusal(const OpeningInput& in, const LivestockCodeLists& lists, bool items) {
    // The order matters: the category must be found before its kind and price unit are read
    // through the pointer, and only the first fault is reported.
    if (!filled(in.category)) return refuse(QStringLiteral("Nezadali jste kategorii."), OpeningField::Category);
    const int number = str_to_int_or_zero(in.category);
    const Category* category = lists.category(number);
    if (!category)
        return refuse(QStringLiteral("Kategorie číslo %1 neexistuje.").arg(in.category.trimmed()), OpeningField::Category);
    if (category->is_group_header())
        return refuse(QStringLiteral("Zadali jste skupinu zvířat - nepřípustné."), OpeningField::Category);
    // The group window accepts GroupRecords alone; the item window accepts every other kind, with
    // or without asset values.
    if (!items && category->record_kind != GroupRecords)
        return refuse(QStringLiteral("Kategorie %1 se sleduje položkově.").arg(number), OpeningField::Category);
    if (items && category->record_kind == GroupRecords)
        return refuse(QStringLiteral("Kategorie %1 se sleduje hromadně.").arg(number), OpeningField::Category);
    if (!filled(in.stable)) return refuse(QStringLiteral("Nezadali jste stáj."), OpeningField::Stable);
    if (!lists.stable_exists(str_to_int_or_zero(in.stable)))
        return refuse(QStringLiteral("Stáj číslo %1 neexistuje.").arg(in.stable.trimmed()), OpeningField::Stable);
    if (!filled(in.pieces)) return refuse(QStringLiteral("Nezadali jste kusy."), OpeningField::Pieces);
    // Kilograms are required exactly when the price is per kilogram, because opening_price then
    // divides by them; otherwise it divides by the pieces and typed kilograms are refused.
    if (category->price_unit != PerKilogram && filled(in.kg))
        return refuse(QStringLiteral("U kategorie %1 nelze zadávat kilogramy.").arg(number), OpeningField::Kg);
    if (category->price_unit == PerKilogram && !filled(in.kg))
        return refuse(QStringLiteral("U kategorie %1 musíte zadat též kilogramy.").arg(number), OpeningField::Kg);
    return {};
}

int record_kind_of(const OpeningInput& in, const LivestockCodeLists& lists) {
    return lists.record_kind(str_to_int_or_zero(in.category));
}

} // namespace

OpeningRefusal group_opening_refusal(const OpeningInput& in, const LivestockCodeLists& lists) {
    if (OpeningRefusal r = category_and_stable_refusal(in, lists, false); r.refused()) return r;
    if (!filled(in.crowns)) return refuse(QStringLiteral("Nezadali jste Kč celkem."), OpeningField::Crowns);
    // opening_price gives whole hundredths, so anything under 0.001 is zero. That covers a zero
    // quantity as well as a price that rounds away: 40 crowns for 10000 pieces is 0.004 and
    // becomes 0.00.
    if (std::fabs(opening_price(in, lists)) < 0.001)
        return refuse(QStringLiteral("Nulová cena je nepřípustná."), OpeningField::Crowns);
    return {};
}

OpeningRefusal item_opening_refusal(const OpeningInput& in, const LivestockCodeLists& lists) {
    if (OpeningRefusal r = category_and_stable_refusal(in, lists, true); r.refused()) return r;
    if (!filled(in.crowns)) return refuse(QStringLiteral("Nezadali jste Kč."), OpeningField::Crowns);
    const int category = str_to_int_or_zero(in.category);
    // The two accumulated amounts and the starting month go together: a category with asset values
    // needs all three, any other must leave all three blank.
    const bool herd = record_kind_of(in, lists) == ItemRecordsWithAssets;
    const QString not_herd = QStringLiteral("Kategorie %1 se nesleduje v HIMu, proto nelze zadávat ").arg(category);
    const QString is_herd = QStringLiteral("Kategorie %1 se sleduje v HIMu, proto musíte zadat ").arg(category);
    if (!herd && filled(in.accumulated))
        return refuse(not_herd + QStringLiteral("účetní oprávky."), OpeningField::Accumulated);
    if (!herd && filled(in.tax_accumulated))
        return refuse(not_herd + QStringLiteral("daňové oprávky."), OpeningField::TaxAccumulated);
    if (herd && !filled(in.accumulated))
        return refuse(is_herd + QStringLiteral("účetní oprávky."), OpeningField::Accumulated);
    if (herd && !filled(in.tax_accumulated))
        return refuse(is_herd + QStringLiteral("daňové oprávky."), OpeningField::TaxAccumulated);
    if (!herd && filled(in.month))
        return refuse(not_herd + QStringLiteral("počátek odepisování."), OpeningField::Month);
    if (herd && !filled(in.month))
        return refuse(is_herd + QStringLiteral("počátek odepisování."), OpeningField::Month);
    // Text that is not a number becomes 0 here and is caught by the range check.
    const int month = str_to_int_or_zero(in.month);
    if (herd && (month < 1 || month > 12))
        return refuse(QStringLiteral("Měsíc musí být v intervalu 1 až 12."), OpeningField::Month);
    // Every animal needs its own number; a missing or unreadable one would write a row without it.
    const int pieces = str_to_int_or_zero(in.pieces);
    // Surplus lines are accepted; only the first `pieces` numbers are checked here and saved
    // later.
    if (in.numbers.size() < pieces)
        return refuse(QStringLiteral("Inventárních čísel je méně než kusů (%1 z %2).").arg(in.numbers.size()).arg(pieces),
                      OpeningField::Numbers);
    for (int i = 0; i < pieces; ++i) {
        bool ok = false;
        in.numbers[i].trimmed().toDouble(&ok);
        if (!ok)
            return refuse(QStringLiteral("Inventární číslo na řádku %1 není číslo.").arg(i + 1), OpeningField::Numbers);
    }
    return {};
}

double opening_price(const OpeningInput& in, const LivestockCodeLists& lists) {
    const Category* category = lists.category(str_to_int_or_zero(in.category));
    if (!category) return 0;
    // The quantity follows the category's price unit, so the result is a price per kilogram or per
    // piece.
    const double quantity =
        category->price_unit == PerKilogram ? str_to_float_or_zero(in.kg) : str_to_float_or_zero(in.pieces);
    if (std::fabs(quantity) <= 0.001) return 0;
    // Rounds to two decimals: 1000 crowns for 3 pieces is 333.333, times 100 rounds to 33333, and
    // the price is 333.33.
    return std::nearbyint(str_to_float_or_zero(in.crowns) / quantity * 100) / 100;
}

void save_group_opening(store::Database& db, const OpeningInput& in, const LivestockCodeLists& lists,
                        EntryStamp& stamp) {
    const int category = str_to_int_or_zero(in.category);
    // These are the columns load_entry_stock sums. The row is given no mesic_zuctovani, since an
    // opening balance belongs to no month of entry.
    QVariantHash row{{QStringLiteral("Kategorie"), category},
                     {QStringLiteral("Staj"), str_to_int_or_zero(in.stable)},
                     {QStringLiteral("Ksp"), str_to_int_or_zero(in.pieces)},
                     {QStringLiteral("Kcsp"), str_to_float_or_zero(in.crowns)},
                     {QStringLiteral("Datum_Zapisu"), stamp.next()}};
    if (lists.price_unit(category) == PerKilogram) row.insert(QStringLiteral("Kgp"), str_to_float_or_zero(in.kg));
    db.transaction([&] { db.insert(group_records_table, row); }, {group_records_table});
}

void save_item_opening(store::Database& db, const OpeningInput& in, const LivestockCodeLists& lists,
                       EntryStamp& stamp, const std::function<void(int)>& progress) {
    const int category = str_to_int_or_zero(in.category);
    const int kind = lists.record_kind(category);
    const double crowns = str_to_float_or_zero(in.crowns);
    // What all the animals share is built once and copied into each row. The typed amounts are per
    // animal and are not divided: 3 pieces at 20000 crowns give three rows of 20000.
    QVariantHash common{{QStringLiteral("Kategorie"), category}, {QStringLiteral("Staj"), str_to_int_or_zero(in.stable)}};
    if (kind == ItemRecords) {
        if (filled(in.kg)) common.insert(QStringLiteral("kg_0"), str_to_int_or_zero(in.kg));
        common.insert(QStringLiteral("koruny_0"), crowns);
    }
    if (kind == ItemRecordsWithAssets) {
        AnimalDepreciationBasis basis;
        if (const Category* c = lists.category(category)) basis.parameters = asset_parameters(*c);
        basis.value = crowns;
        basis.accumulated = str_to_float_or_zero(in.accumulated);
        // The reference is the month before depreciation starts, as restored_depreciation does for
        // a transfer: a start in month 4 gives 3, and month 1 gives 0.
        basis.reference_month = str_to_int_or_zero(in.month) - 1;
        basis.tax_entry_price = crowns;
        basis.tax_accumulated = str_to_float_or_zero(in.tax_accumulated);
        common.insert(QStringLiteral("kcs_0"), crowns);
        common.insert(QStringLiteral("opravky_0"), basis.accumulated);
        common.insert(QStringLiteral("Opravky_danove_11"), basis.tax_accumulated);
        common.insert(animal_depreciation_fields(basis));
    }
    const int pieces = str_to_int_or_zero(in.pieces);
    // One transaction for all the animals, so a failure part way does not leave only some of them
    // entered.
    db.transaction(
        [&] {
            for (int i = 0; i < pieces; ++i) {
                QVariantHash row = common;
                // Indexing relies on item_opening_refusal having found at least `pieces` numbers,
                // each of them readable.
                row.insert(QStringLiteral("Inv_cislo"), in.numbers[i].trimmed().toDouble());
                row.insert(QStringLiteral("Datum_Zapisu_zar"), stamp.next());
                db.insert(item_records_table, row);
                if (progress) progress(i + 1);
            }
        },
        {item_records_table});
}

// Numbers the animals from 1 with the suffix joined on as text: 2 pieces with suffix "101" give
// "1101" and "2101". With 0 pieces the list is empty.
QStringList inventory_number_lines(int pieces, const QString& suffix) {
    QStringList lines;
    for (int i = 1; i <= pieces; ++i) lines << QString::number(i) + suffix;
    return lines;
}

// A blank suffix stays empty rather than becoming zeros, because continue_number_series takes a
// suffix that is not empty to be three characters wide.
QString padded_code_suffix(const QString& suffix) {
    const QString trimmed = suffix.trimmed();
    return trimmed.isEmpty() ? trimmed : pad_text(trimmed, 3, QLatin1Char('0'), true);
}

QStringList continue_number_series(QStringList lines, int line, const QString& suffix) {
    // A line outside the list changes nothing. Otherwise the chosen line and those before it stay
    // as they are, and only the later ones are rewritten.
    if (line < 0 || line >= lines.size()) return lines;
    QString start = lines[line].trimmed();
    // Cuts off the three characters of the suffix to get at the running number: with suffix "101",
    // "7101" leaves 7 and the next lines become "8101" and "9101".
    if (!suffix.isEmpty()) start.chop(3);
    // A start that cannot be read as a whole number gives 0, so the lines after it count from 1.
    const qint64 first = start.toLongLong();
    for (int i = line + 1; i < lines.size(); ++i) lines[i] = QString::number(first + (i - line)) + suffix;
    return lines;
}

} // namespace morvel::livestock
