#include "livestock/core/entry/group_transfer.h"

#include "livestock/core/code_lists/category_rules.h"
#include "livestock/core/code_lists/livestock_code_lists.h"
#include "livestock/core/entry/group_entry.h"
#include "livestock/core/records/record_writer.h"
#include "shared/core/decimal_rounding.h"
#include "shared/core/text_format.h"

#include <cmath>

namespace morvel::livestock {

namespace {

bool blank_text(const QString& text) { return text.trimmed().isEmpty(); }

double half_even(double x, int decimals) { return round_decimal(x, decimals, DecimalRounding::HalfEven); }

// The inventory numbers the arriving animals take: one line per piece, each a number.
void check_numbers(const GroupTransferForm& form, int pieces, const QStringList& herd_numbers, QStringList& lines) {
    QList<double> numbers;
    for (const QString& line : form.numbers.mid(0, pieces)) {
        bool ok = false;
        const double n = line.trimmed().toDouble(&ok);
        if (!ok) {
            lines << QStringLiteral("Inventární číslo \"%1\" není číslo.").arg(line.trimmed());
            continue;
        }
        for (double earlier : numbers)
            if (std::abs(earlier - n) < 0.001) lines << QStringLiteral("Opakování IČ %1.").arg(line.trimmed());
        numbers << n;
        for (const QString& held : herd_numbers)
            if (std::abs(held.trimmed().toDouble() - n) < 0.001) {
                lines << QStringLiteral("IČ %1 již existuje.").arg(line.trimmed());
                break;
            }
    }
    if (pieces > 0 && form.numbers.size() < pieces)
        lines << QStringLiteral("Inventárních čísel je méně než kusů (%1 z %2).").arg(form.numbers.size()).arg(pieces);
}

} // namespace

std::vector<Share> split_over_animals(double kg, double crowns, int n) {
    if (n <= 1) return {{kg, crowns}};
    const double kg_share = half_even(kg / n, 0), crown_share = half_even(crowns / n, 2);
    std::vector<Share> shares(n - 1, Share{kg_share, crown_share});
    shares.push_back({kg - (n - 1) * kg_share, half_even(crowns - (n - 1) * crown_share, 2)});
    return shares;
}

bool transfer_kg_entered(const LivestockCodeLists& lists, int category, int target_category) {
    return !(lists.price_unit(category) == PerPiece && lists.price_unit(target_category) == PerPiece);
}

GroupTransferCheck check_group_transfer(const GroupTransferForm& form, const LivestockCodeLists& lists,
                                        const QStringList& herd_numbers, int entry_month, int year) {
    GroupTransferCheck check;
    QStringList& lines = check.lines;
    check_entry_date(form.date, entry_month, year, lines);
    if (blank_text(form.document)) lines << QStringLiteral("Zadejte číslo dokladu.");
    if (blank_text(form.pieces)) lines << QStringLiteral("Zadejte kusy.");
    if (blank_text(form.price)) lines << QStringLiteral("Zadejte cenu.");
    const int pieces = str_to_int_or_zero(form.pieces);
    const bool kg_entered = form.target_category != 0 && transfer_kg_entered(lists, form.category, form.target_category);
    const double kg = kg_entered ? str_to_float_or_zero(form.kg) : 0;
    if (form.target_category == 0) {
        lines << QStringLiteral("Zadejte novou kategorii.");
    } else {
        if (kg_entered && blank_text(form.kg)) lines << QStringLiteral("Nezadali jste kilogramy.");
        if (form.target_stable == 0) {
            const Category* target = lists.category(form.target_category);
            if (!target || !stables_of_rule(target->permitted_stables.trimmed()).contains(form.stable))
                lines << QStringLiteral("Kategorie %1 nemá").arg(form.target_category, 3, 10, QLatin1Char('0'))
                      << QStringLiteral("   povolenou stáj %1.").arg(form.stable);
            if (!lists.stable_exists(form.stable)) lines << QStringLiteral("Stáj číslo %1 neexistuje.").arg(form.stable);
        }
        // Without pieces (or kilograms for a target priced by weight) the arriving side has no price
        // and no animal to take the value, so the leaving row would stand alone.
        if (!blank_text(form.pieces) && pieces <= 0) lines << QStringLiteral("Převáděné kusy musí být víc než 0.");
        if (kg_entered && !blank_text(form.kg) && kg <= 0 && lists.price_unit(form.target_category) == PerKilogram)
            lines << QStringLiteral("Převáděné kilogramy musí být víc než 0.");
        if (lists.record_kind(form.target_category) != GroupRecords) check_numbers(form, pieces, herd_numbers, lines);
    }
    const double quantity = lists.price_unit(form.category) == PerPiece ? pieces : kg;
    bool ok = false;
    const double price = QString(form.price.trimmed()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!blank_text(form.price) && !ok) lines << QStringLiteral("Cena %1 není číslo.").arg(form.price.trimmed());
    check.total = entry_total(quantity, price);
    return check;
}

bool write_group_transfer(RecordWriter& writer, const LivestockCodeLists& lists, const GroupTransferForm& form,
                          int year, QStringList* refusal) {
    GroupTransferCheck check = check_group_transfer(form, lists, writer.herd_numbers(), writer.entry_month(), year);
    if (check.lines.isEmpty()) {
        StockLine held = writer.stock().stock(form.category, form.stable);
        held.category = form.category;
        held.stable = form.stable;
        const bool by_piece = lists.price_unit(form.category) == PerPiece;
        const double kg = transfer_kg_entered(lists, form.category, form.target_category) && !by_piece
                              ? str_to_float_or_zero(form.kg)
                              : 0;
        check_removal_stock(held, str_to_int_or_zero(form.pieces), kg, check.total, check.lines);
    }
    if (!check.lines.isEmpty()) {
        if (refusal) *refusal = check.lines;
        return false;
    }
    const DateValue date = entry_date(form.date, writer.entry_month(), year);
    const int document = form.document.trimmed().toInt();
    const int pieces = str_to_int_or_zero(form.pieces);
    const bool kg_entered = transfer_kg_entered(lists, form.category, form.target_category);
    const double kg = kg_entered ? str_to_float_or_zero(form.kg) : 0;
    const double price = QString(form.price.trimmed()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    const int target_stable = form.target_stable ? form.target_stable : form.stable;
    const PartnerPair partners = partner_pair(lists, form.stable, target_stable);
    const bool by_piece = lists.price_unit(form.category) == PerPiece;
    struct ChoiceBack {
        RecordWriter& w;
        const GroupTransferForm& f;
        ~ChoiceBack() { w.choose(f.category, f.stable); }
    } back{writer, form};
    writer.write_action([&] {
        writer.choose(form.category, form.stable);
        writer.write_group_movement({date, form.movement, form.category, document, pieces, by_piece ? 0 : kg, price,
                                     check.total, form.text, form.stable, partners.target});
        const double left = writer.entry_total();
        const int arriving = form.movement - 50;
        if (lists.record_kind(form.target_category) == GroupRecords) {
            const bool target_by_piece = lists.price_unit(form.target_category) == PerPiece;
            const double arriving_kg = target_by_piece ? 0 : kg;
            const double per = target_by_piece ? pieces : kg;
            writer.choose(form.target_category, target_stable);
            writer.write_group_movement({date, arriving, form.target_category, document, pieces, arriving_kg,
                                         half_even(left / per, 2), left, form.text, target_stable, partners.source});
            return;
        }
        const std::vector<Share> shares = split_over_animals(by_piece ? 0 : kg, left, pieces);
        for (int i = 0; i < pieces; ++i) {
            AnimalEntry animal;
            animal.date = date;
            animal.movement = arriving;
            animal.category = form.target_category;
            animal.document = document;
            animal.number = form.numbers.at(i).trimmed().toDouble();
            animal.kg = shares[i].kg;
            animal.total = shares[i].crowns;
            animal.text = form.text;
            animal.stable = target_stable;
            animal.partner = partners.source;
            writer.write_animal_entry(animal);
        }
    });
    return true;
}

} // namespace morvel::livestock
