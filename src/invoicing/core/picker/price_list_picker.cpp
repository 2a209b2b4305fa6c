/*
 * Lists stock cards by a filter, checks the typed stock fields and copies a chosen card into an
 * invoice line. picker_cards builds one SELECT from the filters that are filled in. picker_errors
 * and level_given only report, and fill_line_from_card does not call them, so the checks are up to
 * its caller. The typed fields become numbers through str_to_int_or_zero both in the check and in
 * the stock key.
 */
#include "invoicing/core/picker/price_list_picker.h"

#include "invoicing/core/issued/invoice_arithmetic.h"
#include "invoicing/core/issued/stock_key.h"
#include "ledger/core/entry/code_list_lookups.h"
#include "platform/store/database.h"
#include "shared/core/text_format.h"
#include "stock/core/tables/stock_tables.h"

#include <cmath>

namespace morvel::invoicing {

// The texts stand in the order of the CardsShown values, 0 to 3, and must stay so for a position
// in the list to match the enum.
const QStringList& cards_shown_texts() {
    static const QStringList items{QStringLiteral("Všechny"), QStringLiteral("Nenulové"), QStringLiteral("Nulové"),
                                   QStringLiteral("Záporné")};
    return items;
}

const QStringList& card_order_texts() {
    static const QStringList items{QStringLiteral("Sklad, MS, Nomenklatura"), QStringLiteral("MS, Nomenklatura"),
                                   QStringLiteral("Nomenklatura"),           QStringLiteral("Sklad, MS, Název"),
                                   QStringLiteral("MS, Název"),              QStringLiteral("Název")};
    return items;
}

QList<stock::StockCard> picker_cards(store::Database& db, const PickerFilter& f) {
    // Entry by entry the same six orders as card_order_texts, so a change to one list needs the
    // same change in the other.
    static const char* orders[] = {"sklad, mat_sk, Nomenklatura", "mat_sk, Nomenklatura", "Nomenklatura",
                                   "sklad, mat_sk, Nazev",        "mat_sk, Nazev",        "Nazev"};
    QStringList where;
    QVariantList params;
    // The text is tested, not the number, so a typed 0 lists the cards of store 0 and only a blank
    // field means any store.
    if (is_not_blank(f.store)) {
        where << QStringLiteral("sklad = ?");
        params << str_to_int_or_zero(f.store);
    }
    if (is_not_blank(f.group)) {
        where << QStringLiteral("mat_sk = ?");
        params << str_to_int_or_zero(f.group);
    }
    if (is_not_blank(f.nomenclature)) {
        where << QStringLiteral("substr(UPPER(Nomenklatura), 1, length(?)) = UPPER(?)");
        // Bound twice because the condition has two placeholders. Each block must add its values
        // together with its condition, as they are matched by position. "ab" finds "AB-10" but not
        // "XAB"; substr and instr, unlike LIKE, give % and _ no special meaning.
        params << f.nomenclature << f.nomenclature;
    }
    if (is_not_blank(f.name)) {
        where << QStringLiteral("instr(UPPER(Nazev), UPPER(?)) > 0");
        params << f.name;
    }
    // coalesce makes a null quantity or value count as 0. Without it a card with both null would
    // be in neither the zero nor the non-zero list, as a comparison with null is not true.
    switch (f.shown) {
    case CardsShown::All: break;
    case CardsShown::NonZero:
        where << QStringLiteral("(abs(coalesce(mnozstvi, 0)) > 0.0001 OR abs(coalesce(Kcs_celkem, 0)) > 0.001)");
        break;
    case CardsShown::Zero:
        where << QStringLiteral("(abs(coalesce(mnozstvi, 0)) <= 0.0001 OR abs(coalesce(Kcs_celkem, 0)) <= 0.001)");
        break;
    case CardsShown::Negative:
        where << QStringLiteral("(coalesce(mnozstvi, 0) < -0.0001 OR coalesce(Kcs_celkem, 0) < -0.001)");
        break;
    }
    QString sql = QStringLiteral("SELECT * FROM cenik");
    if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    // The column list cannot be a bound value, so it comes from the fixed table, with the index
    // held within 0 to 5. Pocitadlo at the end gives cards with equal sort columns a settled
    // order.
    sql += QStringLiteral(" ORDER BY %1, Pocitadlo").arg(QLatin1String(orders[std::clamp(f.order, 0, 5)]));
    QList<stock::StockCard> cards;
    // A folder without the cards table gives an empty list instead of a failed query.
    if (!db.tableExists(stock::cards_table)) return cards;
    store::Query q = db.query(sql, params);
    while (q.next()) cards << stock::StockCard::from_record(q.record());
    return cards;
}

QStringList picker_errors(const PickerFields& fields, const QStringList& output_lines) {
    QStringList errors;
    // Blank and 0 are treated alike as not given. The checks do not stop at the first error, so
    // the user sees all of them at once.
    if (str_to_int_or_zero(fields.movement) == 0) errors << QStringLiteral("Není zadaný druh pohybu.");
    if (str_to_int_or_zero(fields.slip) == 0) errors << QStringLiteral("Není zadané číslo prodejky.");
    // Output 7 and centre 5 are looked up as "007" and "05". A blank output is looked up too, as
    // "000".
    const QString output = zero_pad(str_to_int_or_zero(fields.output), 3);
    const QString centre = zero_pad(str_to_int_or_zero(fields.centre), 2);
    switch (ledger::check_output(output_lines, output, centre)) {
    case ledger::Lookup::Missing: errors << QStringLiteral("Výkon není povolen."); break;
    case ledger::Lookup::CentreRefused: errors << QStringLiteral("Nepovolené středisko pro daný výkon."); break;
    case ledger::Lookup::Ok: break;
    }
    return errors;
}

bool level_given(const stock::StockCard& card, int level) {
    if (level == 0) return true;
    // `level` must be 0 to 3, as level 1 is at index 0. One of the three figures above 0.001 in
    // size is enough for the level to count as given.
    const stock::PriceLevel& l = card.levels[size_t(level - 1)];
    return std::fabs(l.priceNet) > 0.001 || std::fabs(l.vat) > 0.001 || std::fabs(l.priceGross) > 0.001;
}

void fill_line_from_card(InvoiceLine& line, const stock::StockCard& card, int level, const PickerFields& fields,
                         PriceMode mode) {
    StockKey key;
    key.card = card.id;
    key.movement = str_to_int_or_zero(fields.movement);
    key.document = str_to_int_or_zero(fields.slip);
    key.centre = str_to_int_or_zero(fields.centre);
    key.output = str_to_int_or_zero(fields.output);
    for (int i = 0; i < 4; ++i) key.indications[i] = str_to_int_or_zero(fields.indications[i]);
    line[ColStockKey] = stock_key_text(key);
    // A card without a VAT rate leaves the rate already in the line.
    if (std::fabs(card.vatPercent) > 0.01) line[ColRate] = cell_text(card.vatPercent);
    // At level 0 the price cell keeps what it had; it is not cleared.
    if (level >= 1 && level <= 3) {
        const stock::PriceLevel& l = card.levels[size_t(level - 1)];
        line[ColPrice] = cell_text(mode == PriceMode::WithVat ? l.priceGross : l.priceNet);
    }
    line[ColText] = card.name;
    line[ColUnit] = card.unit.left(4);
}

} // namespace morvel::invoicing
