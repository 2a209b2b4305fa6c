/*
 * Builds the table behind the printed list of categories, one row for each category or group
 * header. The categories are copied and sorted by number, and each then becomes a row of ten
 * texts, with numbers padded and the four coded rules expanded through the decoders of the rules
 * code. Values are matched to fields by position, so the field list and both add_row calls must
 * change together.
 */
#include "livestock/core/code_lists/category_print.h"

#include "livestock/core/code_lists/category_rules.h"
#include "livestock/core/code_lists/livestock_code_lists.h"

#include <algorithm>

namespace morvel::livestock {

namespace {

// Pads to three digits, so account 21 prints as 021; longer numbers stay whole.
QString three_digits(int n) { return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); }

// A kind outside the three gives an empty text, so the row still prints.
QString record_kind_word(int kind) {
    switch (kind) {
    case GroupRecords: return QStringLiteral("hromadná");
    case ItemRecords: return QStringLiteral("položková");
    case ItemRecordsWithAssets: return QStringLiteral("položková DAZ");
    default: return {};
    }
}

} // namespace

std::shared_ptr<report::MemoryDataset> category_print_rows(const LivestockCodeLists& lists) {
    auto rows = std::make_shared<report::MemoryDataset>(
        QStringList{QStringLiteral("Cislo"), QStringLiteral("Nazev"), QStringLiteral("Ucty"), QStringLiteral("Cena"),
                    QStringLiteral("Evidence"), QStringLiteral("PravidloA"), QStringLiteral("PravidloB"),
                    QStringLiteral("PravidloC"), QStringLiteral("PravidloD"), QStringLiteral("Skupina")});
    std::vector<Category> categories = lists.categories();
    // Works on the copy, so the order in the code lists stays as it is; equal numbers keep their
    // order from there.
    std::stable_sort(categories.begin(), categories.end(),
                     [](const Category& a, const Category& b) { return a.number < b.number; });
    const QChar line_break = QLatin1Char('\n');
    for (const Category& c : categories) {
        if (c.is_group_header()) {
            // The number field stays empty and the last field is "A"; ordinary categories leave
            // that field empty.
            rows->add_row({QString(), c.name, QString(), QString(), QString(), QString(), QString(), QString(),
                           QString(), QStringLiteral("A")});
            continue;
        }
        // Each decoder returns one line per entry, and the joined lines make a single multi-line
        // field, so a category stays one row however long its rules are.
        rows->add_row({three_digits(c.number), c.name,
                       three_digits(c.synthetic_account) + QStringLiteral(" / ") + three_digits(c.analytic_account) +
                           QStringLiteral("  ") + three_digits(c.output),
                       c.price_unit == PerKilogram ? QStringLiteral("kg") : c.price_unit == PerPiece ? QStringLiteral("kus") : QString(),
                       record_kind_word(c.record_kind),
                       decode_movements_rule(c.permitted_movements, lists).join(line_break),
                       decode_transfers_rule(c.permitted_transfers, lists).join(line_break),
                       decode_stables_rule(c.permitted_stables, lists).join(line_break),
                       decode_centres_rule(c.stable_centres).join(line_break), QString()});
    }
    return rows;
}

} // namespace morvel::livestock
