#include "livestock/core/entry/item_panels.h"

#include "livestock/core/code_lists/category_rules.h"
#include "livestock/core/code_lists/livestock_code_lists.h"
#include "livestock/core/entry/group_entry.h"
#include "livestock/core/entry/group_transfer.h"
#include "livestock/core/records/record_writer.h"
#include "shared/core/decimal_rounding.h"
#include "shared/core/text_format.h"

#include <algorithm>
#include <cmath>

namespace morvel::livestock {

namespace {

double rounded(double x, int decimals) { return round_decimal(x, decimals, DecimalRounding::HalfEven); }

QString kg_text(double x) { return shortest_decimal_text(x).replace(QLatin1Char('.'), QLatin1Char(',')); }

void check_partner(bool tracked, const QString& partner, QStringList& lines) {
    if (tracked && is_blank(partner)) lines << QStringLiteral("Zadejte \"odkud-kam\".");
    if (!tracked && !is_blank(partner)) lines << QStringLiteral("Nezadávat \"odkud-kam\".");
}

void check_animal_chosen(const ItemPanelForm& form, QStringList& lines) {
    if (marked_animals(form.animals).count == 0) lines << QStringLiteral("Zadejte zvíře.");
}

// A target category with no stable chosen keeps the animals in their stable, which it must allow.
void check_target_allows_stable(const ItemPanelForm& form, const LivestockCodeLists& lists, QStringList& lines) {
    if (form.target_stable != 0) return;
    const Category* target = lists.category(form.target_category);
    if (!target || !stables_of_rule(target->permitted_stables.trimmed()).contains(form.stable))
        lines << QStringLiteral("Kategorie %1 nemá").arg(form.target_category, 3, 10, QLatin1Char('0'))
              << QStringLiteral("   povolenou stáj %1.").arg(form.stable);
}

// The weighed kilograms of panels 27-29 against the table.
void check_weighed(const ItemPanelForm& form, const WeightTable& table, const LivestockCodeLists& lists,
                   QStringList& lines) {
    if (is_blank(form.kg)) return;
    if (table[1].pieces < 0.01) lines << QStringLiteral("Přesouváme všechna zvířata") << QStringLiteral("  nelze zadávat kg.");
    const double all = table[0].kg + table[1].kg;
    if (str_to_int_or_zero(form.kg) > all)
        lines << QStringLiteral("Přesunout můžete") << QStringLiteral("   max.") + kg_text(all) + QStringLiteral(" kg.");
    // The correction of the animals that stay is valued at the gain price: without one nothing can be written.
    const Category* c = lists.category(form.category);
    if (form.panel != 29 && (!c || std::fabs(c->gain_price) <= 0.001)) {
        lines << QStringLiteral("Pro zvolenou kategorii není v parametrech cena přírůstku - nelze pokračovat.");
        return;
    }
    if (std::fabs(table[0].correction) <= 0.001) return;
    const double price = c ? c->gain_price : 0;
    // No correction may leave an animal weighing or worth less than nothing.
    const std::vector<double> shares = weight_corrections(form.animals, table);
    for (size_t i = 0; i < form.animals.size(); ++i) {
        const AnimalLine& a = form.animals[i];
        if (a.kg + shares[i] < -0.001 || a.value + rounded(shares[i] * price, 2) < -0.005)
            lines << QStringLiteral("Zvíře %1 by po opravě hmotnosti o %2 kg mělo zápornou hmotnost nebo cenu.")
                         .arg(herd_number_line(a.number).trimmed())
                         .arg(shares[i], 0, 'f', 0);
    }
}

bool row_passes(const AnimalGridRow& row, int number, bool per_piece, QStringList& lines) {
    if (is_blank(row.number) && is_blank(row.kg) && is_blank(row.crowns)) return true;
    double value = 0;
    if (is_blank(row.number) || is_blank(row.crowns) || !read_decimal(row.number, value) || !read_decimal(row.crowns, value))
        return false;
    if (per_piece && !is_blank(row.kg)) {
        lines << QStringLiteral("ř. %1: nelze zadávat kg.").arg(number);
        return false;
    }
    if (!per_piece && is_blank(row.kg)) {
        lines << QStringLiteral("ř. %1: musíte zadat též kg.").arg(number);
        return false;
    }
    return true;
}

void check_grid(const ItemPanelForm& form, const LivestockCodeLists& lists, const QStringList& herd_numbers,
                ItemPanelCheck& check) {
    QStringList& lines = check.lines;
    const bool tracked = lists.tracked_in_register(form.category);
    if (tracked && is_blank(form.partner)) {
        for (size_t i = 0; i < form.grid.size(); ++i)
            if (!is_blank(form.grid[i].number) && is_blank(form.grid[i].partner))
                lines << QStringLiteral("Zadejte \"odkud\".") << QStringLiteral("   pro řádek %1").arg(i + 1);
    } else if (!tracked) {
        if (!is_blank(form.partner)) lines << QStringLiteral("Nezadávat \"odkud-kam\".");
        for (size_t i = 0; i < form.grid.size(); ++i)
            if (!is_blank(form.grid[i].partner))
                lines << QStringLiteral("Nezadávat \"odkud\".") << QStringLiteral("   pro řádek %1").arg(i + 1);
    }
    // A calf's "odkud" is its mother's ear tag, which the cattle register reports in full; she may
    // have left the herd, so only her twelve digits are checked.
    const MovementType* movement = lists.movement(form.movement);
    if (tracked && movement && movement->price_offer == 2)
        for (size_t i = 0; i < form.grid.size(); ++i) {
            const QString mother = form.grid[i].partner.trimmed();
            if (!is_blank(form.grid[i].number) && !mother.isEmpty() &&
                (mother.size() != 12 || keep_digits(mother) != mother))
                lines << QStringLiteral("ř. %1: ušní číslo matky musí mít 12 číslic.").arg(i + 1);
        }
    bool any = false;
    for (const AnimalGridRow& row : form.grid) any = any || !is_blank(row.number);
    if (!any) {
        lines << QStringLiteral("Zadejte údaje o zvířatech.");
        return;
    }
    const bool per_piece = lists.price_unit(form.category) == PerPiece;
    bool all_pass = true;
    for (size_t i = 0; i < form.grid.size(); ++i)
        if (!row_passes(form.grid[i], int(i) + 1, per_piece, lines)) {
            lines << QStringLiteral("ř. %1: chyba zadání.").arg(i + 1);
            all_pass = false;
        }
    if (!all_pass) return;
    QList<double> seen;
    bool numbers_pass = true;
    for (const AnimalGridRow& row : form.grid) {
        if (is_blank(row.number)) continue;
        double n = 0;
        read_decimal(row.number, n);
        for (double earlier : seen)
            if (std::fabs(earlier - n) < 0.001) {
                lines << QStringLiteral("Opakování IČ %1.").arg(row.number.trimmed());
                numbers_pass = false;
            }
        seen << n;
        for (const QString& held : herd_numbers)
            if (std::fabs(held.trimmed().toDouble() - n) < 0.001) {
                lines << QStringLiteral("IČ %1 již existuje.").arg(row.number.trimmed());
                numbers_pass = false;
                break;
            }
    }
    if (numbers_pass) check.summary = grid_summary(form.grid);
}

DateValue stored_birth(const QVariant& stored) {
    QDate d = stored.toDate();
    if (!d.isValid()) d = QDate::fromString(stored.toString().left(10), Qt::ISODate);
    return d.isValid() ? DateValue::fromDate(d) : DateValue();
}

// The arriving row of an animal whose removal has just filled the carried values.
AnimalEntry arriving_animal(const RecordWriter& writer, const AnimalLine& animal, const DateValue& date,
                            int movement, int category, int document, const QString& text, int stable,
                            double partner) {
    const CarriedValues& c = writer.carried();
    AnimalEntry e;
    e.date = date;
    e.movement = movement;
    e.category = category;
    e.document = document;
    e.number = animal.number;
    e.text = text;
    e.stable = stable;
    e.partner = partner;
    e.country_from = c.country_from;
    e.country_to = c.country_to;
    e.breed = c.breed;
    e.father_register = c.father_register;
    e.birth_date = stored_birth(c.birth_date);
    return e;
}

} // namespace

bool AnimalGridRow::empty() const {
    return is_blank(number) && is_blank(kg) && is_blank(crowns) && is_blank(partner) && is_blank(breed) && is_blank(father_register);
}

WeightTable weight_table(const std::vector<AnimalLine>& animals, const QString& actual_kg) {
    WeightTable t{};
    for (const AnimalLine& a : animals) {
        WeightRow& r = t[a.marked ? 0 : 1];
        r.pieces += 1;
        r.kg += a.kg;
        r.crowns += a.value;
    }
    t[0].actual = is_blank(actual_kg) ? t[0].kg : str_to_int_or_zero(actual_kg);
    t[1].actual = t[0].kg + t[1].kg - t[0].actual;
    for (WeightRow& r : t) {
        r.correction = r.actual - r.kg;
        if (r.pieces != 0) r.per_piece = rounded(r.correction / r.pieces, 0);
    }
    return t;
}

namespace {

// Whole-kilogram shares of a correction in proportion to the weights, adding up exactly: each
// share rounded toward zero, the kilograms left over going to the largest remainders.
std::vector<double> proportional_shares(const std::vector<double>& weights, double total_kg, double correction) {
    std::vector<double> shares(weights.size(), 0);
    std::vector<std::pair<double, size_t>> remainders;
    double given = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        const double exact = correction * weights[i] / total_kg;
        shares[i] = std::trunc(exact);
        given += shares[i];
        remainders.push_back({std::fabs(exact - shares[i]), i});
    }
    std::stable_sort(remainders.begin(), remainders.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    const double step = correction < 0 ? -1 : 1;
    double left = std::nearbyint(correction - given);
    for (size_t k = 0; std::fabs(left) > 0.5 && !remainders.empty(); k = (k + 1) % remainders.size(), left -= step)
        shares[remainders[k].second] += step;
    return shares;
}

} // namespace

std::vector<double> weight_corrections(const std::vector<AnimalLine>& animals, const WeightTable& table) {
    std::array<double, 2> last{};
    for (int i = 0; i < 2; ++i) {
        const WeightRow& r = table[i];
        last[i] = std::fabs(r.pieces) <= 1.5 ? rounded(r.correction, 0)
                                             : rounded(r.correction - (r.pieces - 1) * r.per_piece, 2);
    }
    std::vector<double> shares;
    std::array<int, 2> counted{};
    for (const AnimalLine& a : animals) {
        const int row = a.marked ? 0 : 1;
        ++counted[row];
        shares.push_back(table[row].pieces - counted[row] <= 0.5 ? last[row] : table[row].per_piece);
    }
    // The animals that stay share their correction by weight: on the last one alone it could take
    // a light animal below nothing.
    if (table[1].kg > 0.001) {
        std::vector<double> weights;
        for (const AnimalLine& a : animals)
            if (!a.marked) weights.push_back(a.kg);
        const std::vector<double> staying = proportional_shares(weights, table[1].kg, rounded(table[1].correction, 0));
        size_t k = 0;
        for (size_t i = 0; i < animals.size(); ++i)
            if (!animals[i].marked) shares[i] = staying[k++];
    }
    return shares;
}

GridSummary grid_summary(const std::vector<AnimalGridRow>& grid) {
    GridSummary s;
    for (const AnimalGridRow& row : grid) {
        if (is_blank(row.number)) continue;
        ++s.animals;
        s.kg += str_to_int_or_zero(row.kg);
        s.crowns += str_to_float_or_zero(row.crowns);
    }
    s.crowns = rounded(s.crowns, 2);
    return s;
}

bool item_transfer_kg_entered(const LivestockCodeLists& lists, int category, int target_category) {
    return target_category != 0 && lists.price_unit(category) == PerPiece &&
           lists.price_unit(target_category) == PerKilogram;
}

ItemPanelCheck check_item_panel(const ItemPanelForm& form, const LivestockCodeLists& lists,
                                const QStringList& herd_numbers, int entry_month, int year) {
    ItemPanelCheck check;
    QStringList& lines = check.lines;
    const int panel = form.panel;
    const bool dated = panel != 23 && panel != 26 && panel != 30;
    if (panel >= 27 && panel <= 29) check.table = weight_table(form.animals, form.kg);
    if (dated) check_entry_date(form.date, entry_month, year, lines);
    if (panel != 26) check_document(form.document, lines);
    const bool tracked = lists.tracked_in_register(form.category);
    switch (panel) {
    case 21: check_grid(form, lists, herd_numbers, check); break;
    case 22:
        check_animal_chosen(form, lines);
        check_partner(tracked, form.partner, lines);
        break;
    case 23: {
        check_animal_chosen(form, lines);
        const int kg = str_to_int_or_zero(form.kg);
        if (kg == 0) lines << QStringLiteral("Zadejte kilogramy.");
        double price = 0;
        read_decimal(form.amount, price);
        if (std::fabs(price) < 0.001) lines << QStringLiteral("Zadejte cenu.");
        // What is shown is what is written: kilograms × price to the haller.
        check.total = entry_total(kg, price);
        break;
    }
    case 24:
    case 27:
        if (panel == 27 && check.table[0].pieces < 0.001)
            lines << QStringLiteral("Zadejte zvíře.");
        else if (panel == 24)
            check_animal_chosen(form, lines);
        if (form.target_stable == 0) lines << QStringLiteral("Zadejte novou stáj.");
        if (panel == 27) check_weighed(form, check.table, lists, lines);
        break;
    case 25:
        check_animal_chosen(form, lines);
        if (form.target_category != 0) {
            if (item_transfer_kg_entered(lists, form.category, form.target_category)) {
                if (is_blank(form.kg))
                    lines << QStringLiteral("Nezadali jste kilogramy.");
                else if (str_to_int_or_zero(form.kg) <= 0)
                    lines << QStringLiteral("Převáděné kilogramy musí být víc než 0.");
                if (lists.record_kind(form.target_category) != GroupRecords && marked_animals(form.animals).count != 1)
                    lines << QStringLiteral("Převádět můžete jen jeden kus.");
            }
            check_target_allows_stable(form, lists, lines);
        } else {
            lines << QStringLiteral("Zadejte kategorii.");
        }
        break;
    case 26: {
        if (form.current < 0 || form.current >= int(form.animals.size())) lines << QStringLiteral("Zadejte zvíře.");
        double increase = 0;
        if (is_blank(form.amount))
            lines << QStringLiteral("Vyčíslete povýšení hodnoty.");
        else if (!read_decimal(form.amount, increase))
            lines << QStringLiteral("Povýšení hodnoty %1 není číslo.").arg(form.amount.trimmed());
        check.total = rounded(increase, 2);
        break;
    }
    case 28:
        if (check.table[0].pieces < 0.001) lines << QStringLiteral("Zadejte zvíře.");
        if (form.target_category != 0)
            check_target_allows_stable(form, lists, lines);
        else
            lines << QStringLiteral("Zadejte novou kategorii.");
        check_weighed(form, check.table, lists, lines);
        break;
    case 29:
        if (check.table[0].pieces < 0.001) lines << QStringLiteral("Zadejte zvíře.");
        check_weighed(form, check.table, lists, lines);
        check_partner(tracked, form.partner, lines);
        break;
    case 30: {
        double crowns = 0;
        if (is_blank(form.amount))
            lines << QStringLiteral("Zadejte koruny.");
        else if (!read_decimal(form.amount, crowns))
            lines << QStringLiteral("Koruny %1 nejsou číslo.").arg(form.amount.trimmed());
        check_animal_chosen(form, lines);
        check.total = rounded(crowns, 2);
        break;
    }
    default: lines << QStringLiteral("Panel pro zadání nenalezen."); break;
    }
    return check;
}

EnteringValue entering_value(int source_kind, int target_kind, double crowns, double asset_value, double accumulated) {
    if (source_kind == ItemRecords && (target_kind == ItemRecords || target_kind == ItemRecordsWithAssets))
        return {crowns, 0};
    if (source_kind == ItemRecordsWithAssets && target_kind == ItemRecords) return {asset_value - accumulated, 0};
    if (source_kind == ItemRecordsWithAssets && target_kind == ItemRecordsWithAssets) return {asset_value, accumulated};
    return {};
}

namespace {

struct PanelWrite {
    RecordWriter& writer;
    const LivestockCodeLists& lists;
    const ItemPanelForm& form;
    const ItemPanelCheck& check;
    DateValue date;
    int document = 0;

    std::vector<const AnimalLine*> marked() const {
        std::vector<const AnimalLine*> out;
        for (const AnimalLine& a : form.animals)
            if (a.marked) out.push_back(&a);
        return out;
    }

    AnimalRemoval removal(const AnimalLine& a, double partner) const {
        return {a.row_id, a.number, form.category, form.stable, form.movement, date, document, form.text, partner};
    }

    void new_animals() {
        const bool per_kg = lists.price_unit(form.category) == PerKilogram;
        for (const AnimalGridRow& row : form.grid) {
            if (is_blank(row.number)) continue;
            AnimalEntry e;
            e.date = date;
            e.movement = form.movement;
            e.category = form.category;
            e.document = document;
            read_decimal(row.number, e.number);
            e.kg = per_kg ? str_to_int_or_zero(row.kg) : 0;
            e.total = str_to_float_or_zero(row.crowns);
            e.text = form.text;
            e.stable = form.stable;
            e.partner = str_to_float_or_zero(is_blank(row.partner) ? form.partner : row.partner);
            e.country_from = form.country_from;
            e.country_to = form.country_to;
            e.breed = row.breed;
            e.father_register = row.father_register;
            writer.write_animal_entry(e);
        }
    }

    void correct_weights(const QString& missing) {
        if (str_to_float_or_zero(form.kg) <= 0.1 || std::fabs(check.table[0].correction) <= 0.001) return;
        const Category* c = lists.category(form.category);
        const double price = c ? c->gain_price : 0;
        const std::vector<double> shares = weight_corrections(form.animals, check.table);
        for (size_t i = 0; i < form.animals.size(); ++i)
            if (!writer.write_weight_correction(form.animals[i].row_id, shares[i], price, missing)) return;
    }

    void removals(double partner) {
        for (const AnimalLine* a : marked()) writer.remove_animal(removal(*a, partner));
    }

    void moves() {
        const PartnerPair partners = partner_pair(lists, form.stable, form.target_stable);
        const bool with_assets = lists.record_kind(form.category) == ItemRecordsWithAssets;
        for (const AnimalLine* a : marked()) {
            if (!writer.remove_animal(removal(*a, partners.target))) continue;
            const CarriedValues& c = writer.carried();
            AnimalEntry e = arriving_animal(writer, *a, date, form.movement - 50, form.category, document, form.text,
                                            form.target_stable, partners.source);
            e.kg = c.kg;
            if (with_assets) {
                e.total = c.asset_value;
                e.accumulated = c.accumulated;
                e.tax_accumulated = c.tax_accumulated;
                e.increase = c.increase;
            } else {
                e.total = c.crowns;
            }
            writer.write_animal_entry(e);
        }
    }

    void transfers() {
        const int target = form.target_category;
        const int target_stable = form.target_stable ? form.target_stable : form.stable;
        const int source_kind = lists.record_kind(form.category);
        const int target_kind = lists.record_kind(target);
        const bool source_by_piece = lists.price_unit(form.category) == PerPiece;
        const bool target_by_piece = lists.price_unit(target) == PerPiece;
        const double typed_kg = str_to_float_or_zero(form.kg);
        if (target_kind == GroupRecords) {
            double kg = 0, crowns = 0;
            int pieces = 0;
            // Only animals whose removal went through count in the group row.
            for (const AnimalLine* a : marked()) {
                if (!writer.remove_animal(removal(*a, 0))) continue;
                const CarriedValues& c = writer.carried();
                ++pieces;
                kg += c.kg;
                crowns += c.asset_value - c.accumulated + c.crowns;
            }
            if (pieces == 0) return;
            if (form.panel == 25 && source_by_piece) kg = typed_kg;
            if (target_by_piece) kg = 0;
            const double per = target_by_piece ? pieces : kg;
            const double price = std::fabs(per) > 0.001 ? std::floor(crowns * 100 / per + 0.001) / 100 : 0;
            writer.choose(target, target_stable);
            writer.write_group_movement({date, form.movement - 50, target, document, pieces, kg, price,
                                         rounded(crowns, 2), form.text, target_stable,
                                         lists.stable_register_number(target_stable)});
            return;
        }
        const PartnerPair partners = partner_pair(lists, form.stable, target_stable);
        for (const AnimalLine* a : marked()) {
            if (!writer.remove_animal(removal(*a, partners.target))) continue;
            const CarriedValues& c = writer.carried();
            AnimalEntry e = arriving_animal(writer, *a, date, form.movement - 50, target, document, form.text,
                                            target_stable, partners.source);
            const EnteringValue v = entering_value(source_kind, target_kind, c.crowns, c.asset_value, c.accumulated);
            e.total = v.value;
            e.accumulated = v.accumulated;
            if (!target_by_piece) e.kg = form.panel == 25 && source_by_piece ? typed_kg : c.kg;
            writer.write_animal_entry(e);
        }
    }

    // The marked animals share a total, each the rounded share and the last what is left.
    template <typename Write>
    void shared_out(double kg, double crowns, Write write) {
        const std::vector<const AnimalLine*> animals = marked();
        const std::vector<Share> shares = split_over_animals(kg, crowns, int(animals.size()));
        for (size_t i = 0; i < animals.size(); ++i) write(*animals[i], shares[i]);
    }
};

} // namespace

bool write_item_panel(RecordWriter& writer, store::Database& db, const LivestockCodeLists& lists,
                      const ItemPanelForm& form, int year, QStringList* refusal) {
    const ItemPanelCheck check = check_item_panel(form, lists, writer.herd_numbers(), writer.entry_month(), year);
    if (!check.lines.isEmpty()) {
        if (refusal) *refusal = check.lines;
        return false;
    }
    PanelWrite w{writer, lists, form, check, entry_date(form.date, writer.entry_month(), year),
                 form.document.trimmed().toInt()};
    struct ChoiceBack {
        RecordWriter& w;
        const ItemPanelForm& f;
        ~ChoiceBack() { w.choose(f.category, f.stable); }
    } back{writer, form};
    writer.write_action([&] {
        writer.choose(form.category, form.stable);
        switch (form.panel) {
        case 21: w.new_animals(); break;
        case 22: w.removals(str_to_float_or_zero(form.partner)); break;
        case 23:
            w.shared_out(str_to_int_or_zero(form.kg), check.total, [&](const AnimalLine& a, const Share& s) {
                writer.write_weight_gain(a.number, s.kg, s.crowns, w.document);
            });
            break;
        case 24: w.moves(); break;
        case 25: w.transfers(); break;
        case 26: {
            const AnimalLine& a = form.animals[form.current];
            writer.write_asset_increase(a.row_id, a.number, check.total);
            break;
        }
        case 27:
            w.correct_weights(QStringLiteral("Závažná chyba při zápisu korekce 15 - nepokračujte."));
            w.moves();
            break;
        case 28:
            w.correct_weights(QStringLiteral("Závažná chyba při zápisu korekce 16 - nepokračujte."));
            w.transfers();
            break;
        case 29:
            w.correct_weights(QStringLiteral("Závažná chyba při zápisu korekce 17 - nepokračujte."));
            w.removals(str_to_float_or_zero(form.partner));
            break;
        case 30:
            w.shared_out(0, check.total, [&](const AnimalLine& a, const Share& s) {
                writer.write_value_increase(a.row_id, a.number, s.crowns, w.document);
            });
            break;
        default: break;
        }
    });
    writer.herd_numbers() = held_herd_numbers(db);
    return true;
}

} // namespace morvel::livestock
