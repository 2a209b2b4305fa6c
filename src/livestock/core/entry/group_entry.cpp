#include "livestock/core/entry/group_entry.h"

#include "livestock/core/code_lists/livestock_code_lists.h"
#include "livestock/core/records/record_writer.h"
#include "livestock/core/values/stock_list.h"
#include "shared/core/decimal_rounding.h"
#include "shared/core/text_format.h"
#include "shared/core/typed_entry.h"

#include <algorithm>
#include <cmath>

namespace morvel::livestock {

namespace {

bool blank(const QString& text) { return text.trimmed().isEmpty(); }

bool read_integer(const QString& text, int& value) {
    bool ok = false;
    value = text.trimmed().toInt(&ok);
    return ok;
}

void check_partner(const GroupEntryForm& form, const LivestockCodeLists& lists, QStringList& lines) {
    const bool tracked = lists.tracked_in_register(form.category);
    if (tracked && blank(form.partner)) lines << QStringLiteral("Zadejte \"odkud-kam\".");
    if (!tracked && !blank(form.partner)) lines << QStringLiteral("Nezadávat \"odkud-kam\".");
}

} // namespace

bool read_decimal(const QString& text, double& value) {
    bool ok = false;
    value = QString(text.trimmed()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok;
}

DateValue entry_date(const QString& text, int entry_month, int year) {
    const QDate date = typed_date(text.trimmed(), QDate(year, std::clamp(entry_month, 1, 12), 1));
    return date.isValid() ? DateValue::fromDate(date) : DateValue();
}

void check_entry_date(const QString& text, int entry_month, int year, QStringList& lines) {
    if (blank(text)) {
        lines << QStringLiteral("Nezadali jste datum.");
        return;
    }
    const DateValue date = entry_date(text, entry_month, year);
    if (date.isNull()) {
        // Left unreported, such a date would only fail when the rows are written.
        lines << QStringLiteral("Datum %1 není platné.").arg(text.trimmed());
    } else if (date.date().month() > entry_month) {
        lines << QStringLiteral("Datum větší než") << QStringLiteral("   účtovaný měsíc");
    }
}

double entry_total(double quantity, double price) {
    return round_decimal(quantity * price, 2, DecimalRounding::HalfEven);
}

double average_price(const Category& category, const StockLine& stock) {
    if (category.price_unit == PerPiece) return stock.pieces != 0 ? entry_total(stock.crowns / stock.pieces, 1) : 0;
    return std::abs(stock.kg) > 0.001 ? entry_total(stock.crowns / stock.kg, 1) : 0;
}

QString offered_price(const MovementType& movement, const Category& category, const StockLine& stock) {
    double price = 0;
    switch (movement.price_offer) {
    case 1: price = average_price(category, stock); break;
    case 2: price = category.rearing_price; break;
    case 3: price = category.gain_price; break;
    default: break;
    }
    if (std::abs(price) <= 0.001) return {};
    return shortest_decimal_text(price).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString value_change_crowns(const QString& quantity, const QString& daily) {
    double q = 0, d = 0;
    if (!read_decimal(quantity, q) || !read_decimal(daily, d)) return {};
    return shortest_decimal_text(entry_total(q, d)).replace(QLatin1Char('.'), QLatin1Char(','));
}

void check_document(const QString& document, QStringList& lines) {
    int number = 0;
    if (blank(document))
        lines << QStringLiteral("Zadejte číslo dokladu.");
    else if (!read_integer(document, number))
        lines << QStringLiteral("Číslo dokladu %1 není celé číslo.").arg(document.trimmed());
}

void check_removal_stock(const StockLine& stock, int pieces, double kg, double crowns, QStringList& lines) {
    const bool last_pieces = pieces != 0 && pieces == stock.pieces;
    const bool too_many = pieces > stock.pieces;
    const bool too_heavy = !last_pieces && kg > stock.kg + 0.0005;
    const bool too_dear = !last_pieces && crowns > stock.crowns + 0.005;
    if (!too_many && !too_heavy && !too_dear) return;
    lines << QStringLiteral("Kategorie %1 ve stáji %2 má jen %3 ks, %4 kg, %5 Kč.")
                 .arg(stock.category, 3, 10, QLatin1Char('0'))
                 .arg(stock.stable, 2, 10, QLatin1Char('0'))
                 .arg(stock.pieces)
                 .arg(format_number_auto(stock.kg), format_grouped(stock.crowns));
    if (too_many) lines << QStringLiteral("Nelze ubrat %1 ks.").arg(pieces);
    else if (too_heavy) lines << QStringLiteral("Nelze ubrat %1 kg.").arg(format_number_auto(kg));
    else lines << QStringLiteral("Nelze ubrat %1 Kč.").arg(format_grouped(crowns));
}

GroupEntryCheck check_group_entry(const GroupEntryForm& form, const LivestockCodeLists& lists, int entry_month,
                                  int year) {
    GroupEntryCheck check;
    QStringList& lines = check.lines;
    check_entry_date(form.date, entry_month, year, lines);
    check_document(form.document, lines);
    if (form.panel == 12) {
        if (blank(form.crowns))
            lines << QStringLiteral("Zadejte koruny.");
        else if (!read_decimal(form.crowns, check.total))
            lines << QStringLiteral("Koruny %1 nejsou číslo.").arg(form.crowns.trimmed());
        check.total = round_decimal(check.total, 2, DecimalRounding::HalfEven);
        return check;
    }
    if (form.pieces_entered && blank(form.pieces)) lines << QStringLiteral("Zadejte kusy.");
    if (form.kg_entered && blank(form.kg)) lines << QStringLiteral("Zadejte kilogramy.");
    double price = 0;
    if (blank(form.price))
        lines << QStringLiteral("Zadejte cenu.");
    else if (!read_decimal(form.price, price))
        lines << QStringLiteral("Cena %1 není číslo.").arg(form.price.trimmed());
    const int pieces = form.pieces_entered ? str_to_int_or_zero(form.pieces) : 0;
    const double kg = form.kg_entered ? str_to_float_or_zero(form.kg) : 0;
    if (form.panel == 11) {
        check_partner(form, lists, lines);
        if (form.pieces_entered && !blank(form.pieces) && pieces <= 0)
            lines << QStringLiteral("Kusy musí být víc než 0.");
    } else {
        if (form.target_stable == 0) lines << QStringLiteral("Zadejte novou stáj.");
        // A move of nothing, or of a negative count, would write one side against the other.
        if (!blank(form.pieces) && pieces <= 0) lines << QStringLiteral("Přesouvané kusy musí být víc než 0.");
        if (form.kg_entered && !blank(form.kg) && kg <= 0)
            lines << QStringLiteral("Přesouvané kilogramy musí být víc než 0.");
    }
    const double quantity = lists.price_unit(form.category) == PerPiece ? pieces : kg;
    check.total = entry_total(quantity, price);
    return check;
}

PartnerPair partner_pair(const LivestockCodeLists& lists, int from, int to) {
    const double source = lists.stable_register_number(from), target = lists.stable_register_number(to);
    if (from == to || std::abs(source - target) < 0.001) return {};
    return {source, target};
}

bool write_group_entry(RecordWriter& writer, const LivestockCodeLists& lists, const GroupEntryForm& form, int year,
                       QStringList* refusal) {
    GroupEntryCheck check = check_group_entry(form, lists, writer.entry_month(), year);
    if (check.lines.isEmpty() && form.movement > 50) {
        const bool value_change = form.panel == 12;
        StockLine held = writer.stock().stock(form.category, form.stable);
        held.category = form.category;
        held.stable = form.stable;
        check_removal_stock(held, form.pieces_entered && !value_change ? str_to_int_or_zero(form.pieces) : 0,
                            form.kg_entered && !value_change ? str_to_float_or_zero(form.kg) : 0, check.total,
                            check.lines);
    }
    if (!check.lines.isEmpty()) {
        if (refusal) *refusal = check.lines;
        return false;
    }
    double price = 0;
    if (form.panel != 12) read_decimal(form.price, price);
    const bool value_change = form.panel == 12;
    GroupMovement leaving{entry_date(form.date, writer.entry_month(), year),
                          form.movement,
                          form.category,
                          form.document.trimmed().toInt(),
                          form.pieces_entered && !value_change ? str_to_int_or_zero(form.pieces) : 0,
                          form.kg_entered && !value_change ? str_to_float_or_zero(form.kg) : 0,
                          price,
                          check.total,
                          form.text,
                          form.stable,
                          value_change ? 0 : str_to_float_or_zero(form.partner)};
    struct ChoiceBack {
        RecordWriter& w;
        const GroupEntryForm& f;
        ~ChoiceBack() { w.choose(f.category, f.stable); }
    } back{writer, form};
    writer.write_action([&] {
        writer.choose(form.category, form.stable);
        if (form.panel == 11 || form.panel == 12) {
            writer.write_group_movement(leaving);
            return;
        }
        const PartnerPair partners = partner_pair(lists, form.stable, form.target_stable);
        GroupMovement arriving = leaving;
        leaving.partner = partners.target;
        writer.write_group_movement(leaving);
        // The arriving row takes what actually left: the whole rest when the last pieces moved.
        arriving.movement = form.movement - 50;
        arriving.stable = form.target_stable;
        arriving.total = writer.entry_total();
        arriving.partner = partners.source;
        writer.choose(form.category, form.target_stable);
        writer.write_group_movement(arriving);
    });
    return true;
}

} // namespace morvel::livestock
