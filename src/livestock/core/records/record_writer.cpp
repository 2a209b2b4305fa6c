#include "livestock/core/records/record_writer.h"

#include "livestock/core/code_lists/livestock_code_lists.h"
#include "livestock/core/records/animal_rows.h"
#include "livestock/core/tables/livestock_tables.h"
#include "livestock/core/values/animal_depreciation.h"
#include "livestock/core/values/animal_values.h"
#include "livestock/core/values/herd_entry.h"
#include "platform/store/database.h"
#include "platform/store/record.h"
#include "shared/core/decimal_rounding.h"
#include "shared/core/text_format.h"

#include <cmath>

namespace morvel::livestock {

namespace {

// Kilograms of item records are whole numbers, halves to the even one.
qint64 whole_kg(double kg) { return static_cast<qint64>(std::nearbyint(kg)); }

// A number as the messages show it: no trailing zeros, a decimal comma.
QString shortest_number(double x) {
    return QString::number(x, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

QVariant stored_date(const DateValue& date) { return date.isNull() ? QVariant() : QVariant(date.toIsoDate()); }

} // namespace

QString herd_number_line(double number) { return format_fixed_comma(12, 0, number); }

RecordWriter::RecordWriter(store::Database& db, const LivestockCodeLists& lists, int entry_month, int year)
    : db_(db), lists_(lists), month_(entry_month), year_(year) {}

void RecordWriter::choose(int category, int stable) {
    category_ = category;
    stable_ = stable;
}

void RecordWriter::say(const QString& text) const {
    if (tell) tell(text);
}

void RecordWriter::in_transaction(const std::function<void()>& work) {
    if (db_.inTransaction())
        work();
    else
        db_.transaction(work, {group_records_table, item_records_table});
}

void RecordWriter::write_action(const std::function<void()>& work) {
    const StockList stock = stock_;
    const QStringList herd = herd_numbers_;
    const double total = entry_total_;
    const auto restore = [&] {
        stock_ = stock;
        herd_numbers_ = herd;
        entry_total_ = total;
        carried_ = {};
    };
    try {
        // A retried transaction runs the work again: each try starts from the state before it.
        db_.transaction(
            [&] {
                restore();
                work();
            },
            {group_records_table, item_records_table});
    } catch (...) {
        restore();
        throw;
    }
}

void RecordWriter::write_group_movement(const GroupMovement& m) {
    const StockLine g = stock_defaults();
    double pieces = m.pieces, kg = m.kg, total = m.total, stock_kg = g.kg, stock_crowns = g.crowns;
    if (m.movement > 50) {
        pieces = -pieces;
        kg = -kg;
        total = -total;
        stock_kg = -stock_kg;
        stock_crowns = -stock_crowns;
    }
    // The last pieces leaving a stable take exactly what is left of its weight and value. A row
    // that moves no pieces (a change of value) writes what was entered, also on an empty stock.
    if (pieces != 0 && g.pieces + pieces == 0) {
        if (m.movement < 50) {
            stock_kg = -stock_kg;
            stock_crowns = -stock_crowns;
        }
        kg = stock_kg;
        total = stock_crowns;
    }
    QVariantHash row{{QStringLiteral("Kategorie"), m.category},  {QStringLiteral("Staj"), m.stable},
                     {QStringLiteral("Pohyb"), m.movement},      {QStringLiteral("Datum_pohybu"), stored_date(m.date)},
                     {QStringLiteral("Doklad"), m.document},     {QStringLiteral("Cenap"), m.price},
                     {QStringLiteral("Ksp"), int(pieces)},       {QStringLiteral("Kgp"), kg},
                     {QStringLiteral("Kcsp"), total},            {QStringLiteral("Text"), m.text},
                     {QStringLiteral("mesic_zuctovani"), month_}, {QStringLiteral("Datum_Zapisu"), stamp_.next()}};
    if (lists_.tracked_in_register(m.category)) row.insert(QStringLiteral("odkud_kam"), m.partner);
    in_transaction([&] { db_.insert(group_records_table, row); });
    stock_.merge(m.category, m.stable, int(pieces), kg, total, 0);
    entry_total_ = m.movement > 50 ? -total : total;
}

void RecordWriter::write_animal_entry(const AnimalEntry& e) {
    const int kind = lists_.record_kind(e.category);
    const MovementType* movement = lists_.movement(e.movement);
    const bool birth_on_entry = movement && movement->price_offer == 2;
    QVariantHash row{{QStringLiteral("KodZemeOdkud"), e.country_from},
                     {QStringLiteral("KodZemeKam"), e.country_to},
                     {QStringLiteral("Plemeno"), e.breed},
                     {QStringLiteral("StatniRegOtce"), e.father_register},
                     {QStringLiteral("Kategorie"), e.category},
                     {QStringLiteral("Staj"), e.stable},
                     {QStringLiteral("Inv_cislo"), e.number},
                     {QStringLiteral("Pohyb_zar"), e.movement},
                     {QStringLiteral("Datum_zarazeni"), stored_date(e.date)},
                     {QStringLiteral("Text_zar"), e.text},
                     {QStringLiteral("Doklad_zar"), e.document},
                     {QStringLiteral("mesic_zuctovani_zar"), month_},
                     {QStringLiteral("Datum_Zapisu_zar"), stamp_.next()}};
    const DateValue birth = birth_on_entry ? e.date : e.birth_date;
    row.insert(QStringLiteral("Datum_narozeni"), stored_date(birth));
    if (lists_.tracked_in_register(e.category)) row.insert(QStringLiteral("odkud"), e.partner);
    // The stock follows the weight the row keeps: whole kilograms by weight, none by the piece
    // except for an animal moved to another stable, which keeps the weight it had.
    const bool keeps_kg =
        lists_.price_unit(e.category) == PerKilogram || (e.movement == move_in && kind != GroupRecords);
    const double kept_kg = keeps_kg ? double(whole_kg(e.kg)) : 0.0;
    if (keeps_kg) row.insert(QStringLiteral("kg_0"), whole_kg(e.kg));
    if (kind == ItemRecords) row.insert(QStringLiteral("koruny_0"), e.total);
    if (kind == ItemRecordsWithAssets) {
        row.insert(QStringLiteral("kcs_0"), e.total);
        row.insert(QStringLiteral("opravky_0"), e.accumulated);
        row.insert(QStringLiteral("Opravky_danove_11"), e.tax_accumulated);
        row.insert(QStringLiteral("Povyseni"), e.increase);
        AnimalDepreciationBasis basis;
        if (const Category* c = lists_.category(e.category))
            basis.parameters = asset_parameters(*c);
        else
            say(QStringLiteral("Nebyla nalezena hodnota pro výpočty DAZ."));
        const bool moved = e.movement == move_in;
        if (moved) {
            basis.parameters.accounting_percent = carried_.accounting_percent;
            basis.parameters.tax_percent = carried_.tax_percent;
            basis.parameters.which_year = carried_.which_year;
        }
        basis.value = e.total;
        basis.accumulated = e.accumulated;
        // A transfer is depreciated on the new row from its own month; the old row stops before it.
        basis.reference_month = e.movement == transfer_in ? month_ - 1 : month_;
        basis.tax_entry_price = moved || !carried_.filled ? e.total
                                                          : e.total - carried_.tax_accumulated + carried_.increase;
        basis.tax_accumulated = e.tax_accumulated;
        QVariantHash depreciation = animal_depreciation_fields(basis);
        // A moved animal keeps its schedule from the month of the move on.
        if (moved)
            for (int m = 1; m <= 12; ++m)
                depreciation.insert(month_column("odpis_", m), m < month_ ? 0.0 : carried_.monthly_depreciation[m - 1]);
        row.insert(depreciation);
    }
    const QString first_entered = herd_entry_line(month_, year_);
    if (e.movement == move_in && (kind == ItemRecords || kind == ItemRecordsWithAssets)) {
        for (int i = 0; i < 12; ++i) row.insert(QStringLiteral("Radek%1").arg(i + 1), carried_.lines[i]);
    } else if (kind == ItemRecordsWithAssets && e.movement < move_in) {
        row.insert(QStringLiteral("Radek1"), first_entered);
    } else if (kind == ItemRecordsWithAssets && e.movement == transfer_in) {
        const bool from_herd = lists_.record_kind(carried_.source_category) == ItemRecordsWithAssets;
        row.insert(QStringLiteral("Radek1"), from_herd ? carried_.lines[0] : first_entered);
        for (int i = 1; i < 12; ++i) row.insert(QStringLiteral("Radek%1").arg(i + 1), carried_.lines[i]);
    }
    in_transaction([&] { db_.insert(item_records_table, row); });
    stock_.merge(e.category, e.stable, 1, kept_kg, e.total, e.accumulated);
    herd_numbers_ << herd_number_line(e.number);
}

store::Record RecordWriter::item_row(qint64 id) { return animal_row(db_, id); }

void RecordWriter::update_item_row(qint64 id, const QVariantHash& values) {
    in_transaction([&] { update_animal_row(db_, id, values); });
}

bool RecordWriter::held_here(const store::Record& row, double number, int category, int stable) const {
    return row.integer(QStringLiteral("mesic_zuctovani_vyr")) == 0 &&
           std::fabs(row.number(QStringLiteral("Inv_cislo")) - number) < 0.001 &&
           row.integer(QStringLiteral("Kategorie")) == category && row.integer(QStringLiteral("Staj")) == stable;
}

bool RecordWriter::remove_animal(const AnimalRemoval& r) {
    const store::Record row = item_row(r.row_id);
    if (row.isEmpty()) {
        say(QStringLiteral("Závažná chyba při vyřazování zvířete 11 - nepokračujte."));
        return false;
    }
    if (!held_here(row, r.number, r.category, r.stable)) {
        say(QStringLiteral("Závažná chyba při vyřazování zvířete 12 - nepokračujte."));
        return false;
    }
    const AnimalValues now = animal_values(row, month_);
    std::array<double, 12> monthly{};
    for (int m = 1; m <= 12; ++m) monthly[m - 1] = row.number(month_column("odpis_", m));
    QVariantHash change{{QStringLiteral("Datum_vyrazeni"), stored_date(r.date)},
                        {QStringLiteral("Pohyb_vyr"), r.movement},
                        {QStringLiteral("Doklad_vyr"), r.document},
                        {QStringLiteral("mesic_zuctovani_vyr"), month_},
                        {QStringLiteral("Text_vyr"), r.text},
                        {QStringLiteral("Datum_Zapisu_vyr"), stamp_.next()}};
    if (lists_.tracked_in_register(r.category)) change.insert(QStringLiteral("kam"), r.partner);
    // No depreciation from the month of removal on, and no value increase after it.
    for (int m = month_; m <= 12; ++m) change.insert(month_column("odpis_", m), QVariant());
    for (int m = month_ + 1; m <= 12; ++m) change.insert(month_column("kcs_", m), QVariant());
    update_item_row(r.row_id, change);
    if (lists_.record_kind(r.category) == ItemRecords)
        stock_.merge(r.category, r.stable, -1, -now.kg, -now.crowns, 0);
    else
        stock_.merge(r.category, r.stable, -1, -now.kg, -now.asset_value, -now.accumulated);
    fill_carried(item_row(r.row_id), monthly);
    return true;
}

void RecordWriter::fill_carried(const store::Record& row, const std::array<double, 12>& monthly) {
    const AnimalValues whole = animal_values(row, 12);
    carried_ = {};
    carried_.filled = true;
    carried_.asset_value = whole.asset_value;
    carried_.accumulated = whole.accumulated;
    carried_.kg = whole.kg;
    carried_.crowns = whole.crowns;
    carried_.tax_accumulated = row.number(QStringLiteral("Opravky_danove_11"));
    carried_.increase = row.number(QStringLiteral("Povyseni"));
    carried_.accounting_percent = row.number(QStringLiteral("Ucetni_procento"));
    carried_.tax_percent = row.number(QStringLiteral("Danove_procento"));
    carried_.which_year = static_cast<int>(std::nearbyint(row.number(QStringLiteral("Ktery_rok"))));
    carried_.monthly_depreciation = monthly;
    for (int i = 0; i < 12; ++i) carried_.lines[i] = row.text(QStringLiteral("Radek%1").arg(i + 1));
    carried_.source_category = row.integer(QStringLiteral("Kategorie"));
    carried_.country_from = row.text(QStringLiteral("KodZemeOdkud"));
    carried_.country_to = row.text(QStringLiteral("KodZemeKam"));
    carried_.breed = row.text(QStringLiteral("Plemeno"));
    carried_.father_register = row.text(QStringLiteral("StatniRegOtce"));
    carried_.birth_date = row.value(QStringLiteral("Datum_narozeni"));
}

bool RecordWriter::write_weight_gain(double number, double kg, double crowns, int document) {
    store::Query q = db_.query(
        QStringLiteral("SELECT * FROM Zvi_pol WHERE Kategorie = ? AND Staj = ? ORDER BY Pocitadlo"), {category_, stable_});
    store::Record row;
    while (q.next()) {
        const store::Record candidate = q.record();
        if (held_here(candidate, number, category_, stable_)) {
            row = candidate;
            break;
        }
    }
    if (row.isEmpty()) {
        say(QStringLiteral("Sem by neměl dojít (přírůstky zvířat)."));
        return false;
    }
    const int earlier_document = row.integer(month_column("Doklad_", month_));
    const double earlier_kg = row.number(month_column("kg_", month_));
    const double earlier_crowns = row.number(month_column("Koruny_", month_));
    if (earlier_kg != 0 || std::fabs(earlier_crowns) > 0.001) {
        const QString question =
            QStringLiteral("POZOR: v tomto měsíci jste již u zvířete číslo ") + shortest_number(number) +
            QStringLiteral(" zadali:\n\ndoklad č. ") + QString::number(earlier_document) + QStringLiteral("\n") +
            shortest_number(earlier_kg) + QStringLiteral(" kg\n") + shortest_number(earlier_crowns) +
            QStringLiteral(" Kč\n\nMají se hodnoty sumarizovat?\n\n"
                           "Zadáte-li \"ANO\", budou původní hodnoty povýšeny o hodnoty zadané,\n"
                           "číslo dokladu se nezmění.\n\n"
                           "Zadáte-li \"NE\", budou původní hodnoty (doklad, kusy, kilogramy)\n"
                           "nahrazeny hodnotami zadanými.");
        if (ask && ask(question)) {
            kg += earlier_kg;
            crowns += earlier_crowns;
            document = earlier_document;
        }
    }
    update_item_row(row.value(QStringLiteral("Pocitadlo")).toLongLong(),
                    {{month_column("Doklad_", month_), document},
                     {month_column("kg_", month_), whole_kg(kg)},
                     {month_column("Koruny_", month_), crowns},
                     {month_column("Datum_Zapisu_prir_", month_), stamp_.next()}});
    stock_.merge(category_, stable_, 0, kg - earlier_kg, crowns - earlier_crowns, 0);
    return true;
}

bool RecordWriter::write_asset_increase(qint64 row_id, double number, double increase) {
    const store::Record row = item_row(row_id);
    if (row.isEmpty()) {
        say(QStringLiteral("Závažná chyba při vyřazování zvířete 13 - nepokračujte."));
        return false;
    }
    if (!held_here(row, number, category_, stable_)) {
        say(QStringLiteral("Závažná chyba při vyřazování zvířete 14 - nepokračujte."));
        return false;
    }
    const double earlier = row.number(month_column("kcs_", month_));
    double value = increase;
    if (std::fabs(earlier) > 0.001) {
        const QString question = QStringLiteral("POZOR: v tomto měsíci jste již u daného zvířete zúčtovali\n") +
                                 spaces(14) + QStringLiteral("povýšení hodnoty ve výši ") + shortest_number(earlier) +
                                 QStringLiteral(" Kč.\n\nMají se hodnoty sumarizovat?\n\n"
                                                "Zadáte-li \"ANO\", budou původní hodnoty povýšeny o hodnoty zadané.\n\n"
                                                "Zadáte-li \"NE\", budou původní hodnoty nahrazeny hodnotami zadanými.");
        if (ask && ask(question)) value = earlier + increase;
    }
    update_item_row(row_id, {{month_column("kcs_", month_), value},
                             {month_column("Datum_Zapisu_prir_", month_), stamp_.next()}});
    stock_.merge(category_, stable_, 0, 0, value - earlier, 0);
    return true;
}

bool RecordWriter::write_value_increase(qint64 row_id, double number, double crowns, int document) {
    const store::Record row = item_row(row_id);
    if (row.isEmpty() || !held_here(row, number, category_, stable_)) {
        say(QStringLiteral("Závažná chyba při zpracování 17 - nepokračujte."));
        return false;
    }
    update_item_row(row_id, {{month_column("Koruny_", month_), row.number(month_column("Koruny_", month_)) + crowns},
                             {month_column("Doklad_", month_), document},
                             {month_column("Datum_Zapisu_prir_", month_), stamp_.next()}});
    stock_.merge(category_, stable_, 0, 0, crowns, 0);
    return true;
}

bool RecordWriter::write_weight_correction(qint64 row_id, double kg, double gain_price, const QString& missing) {
    const store::Record row = item_row(row_id);
    if (row.isEmpty()) {
        say(missing);
        return false;
    }
    const double earlier_kg = row.number(month_column("kg_kor_", month_));
    const double earlier_crowns = row.number(month_column("Koruny_kor_", month_));
    const double new_kg = earlier_kg + kg;
    const double new_crowns = round_decimal(new_kg * gain_price, 2, DecimalRounding::HalfEven);
    update_item_row(row_id, {{month_column("kg_kor_", month_), new_kg}, {month_column("Koruny_kor_", month_), new_crowns}});
    stock_.merge(row.integer(QStringLiteral("Kategorie")), row.integer(QStringLiteral("Staj")), 0, kg,
                 new_crowns - earlier_crowns, 0);
    return true;
}

} // namespace morvel::livestock
