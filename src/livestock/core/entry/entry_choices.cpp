#include "livestock/core/entry/entry_choices.h"

#include "livestock/core/code_lists/category_rules.h"
#include "livestock/core/code_lists/livestock_code_lists.h"

#include <algorithm>

namespace morvel::livestock {

namespace {

bool is_increase(int m) { return m >= 1 && m <= 47; }
bool is_decrease(int m) { return m >= 51 && m <= 97; }

// The category part of a list line is as wide for every category, so the stables line up.
constexpr int category_part_width = 40;

} // namespace

std::vector<CategoryStableChoice> category_stable_choices(const LivestockCodeLists& lists, int group) {
    std::vector<CategoryStableChoice> choices;
    for (const Category& c : lists.categories()) {
        if (c.number / 100 != group || c.is_group_header()) continue;
        QList<int> stables = stables_of_rule(c.permitted_stables.trimmed());
        std::sort(stables.begin(), stables.end());
        stables.erase(std::unique(stables.begin(), stables.end()), stables.end());
        QString head = QStringLiteral("%1 - %2   ").arg(c.number, 3, 10, QLatin1Char('0')).arg(c.name.trimmed());
        if (head.size() < category_part_width) head += QString(category_part_width - head.size(), QLatin1Char('.'));
        for (int s : stables)
            choices.push_back({c.number, s,
                               head + QStringLiteral("   stáj %1 - %2")
                                          .arg(s, 2, 10, QLatin1Char('0'))
                                          .arg(lists.stable_name(s).trimmed())});
    }
    std::stable_sort(choices.begin(), choices.end(), [](const CategoryStableChoice& a, const CategoryStableChoice& b) {
        return std::pair(a.category, a.stable) < std::pair(b.category, b.stable);
    });
    return choices;
}

std::vector<MovementChoice> movement_choices(const LivestockCodeLists& lists, const Category& category) {
    std::vector<MovementChoice> choices;
    const QString& rule = category.permitted_movements;
    for (int p = 0; p + 1 < rule.size(); p += 3) {
        const QString code = rule.mid(p, 2);
        if (code.trimmed().isEmpty()) break;
        const int number = code.toInt();
        if (number == move_in || number == transfer_in) continue;
        choices.push_back({number, code + QStringLiteral(" - ") + lists.movement_name(number).trimmed()});
    }
    std::stable_sort(choices.begin(), choices.end(),
                     [](const MovementChoice& a, const MovementChoice& b) { return a.movement < b.movement; });
    return choices;
}

int entry_panel(int record_kind, const MovementType& movement, int gain_movement, int increase_movement) {
    const int m = movement.number;
    if (record_kind == GroupRecords) {
        if (is_increase(m) || is_decrease(m)) return movement.pieces || movement.kilograms ? 11 : 12;
        if (m == transfer_out) return 13;
        if (m == move_out) return 14;
        return 0;
    }
    const bool assets = record_kind == ItemRecordsWithAssets;
    if (is_increase(m) && m != gain_movement && m != increase_movement) return 21;
    if (is_decrease(m)) return assets ? 22 : 29;
    if (record_kind == ItemRecords && is_increase(m) && m == gain_movement) return 23;
    if (m == move_out) return assets ? 24 : 27;
    if (m == transfer_out) return assets ? 25 : 28;
    if (assets && is_increase(m) && m == increase_movement) return 26;
    if (record_kind == ItemRecords && m == increase_movement) return 30;
    return 0;
}

QList<int> target_stables(const Category& category, int from) {
    QList<int> stables;
    for (int s : stables_of_rule(category.permitted_stables.trimmed()))
        if (s != from && !stables.contains(s)) stables << s;
    return stables;
}

} // namespace morvel::livestock
