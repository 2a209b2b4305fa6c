#include "ledger/core/outputs/universal_output_groups.h"

#include "ledger/core/outputs/universal_output_fields.h"
#include "platform/store/database.h"

#include <algorithm>
#include <map>

namespace morvel::ledger {

namespace {

constexpr int kFirstSortColumn = 2;  // after Kcs_MD and Kcs_Dal

// The values of the sort fields of one row.
struct SortValues {
    std::array<store::ColumnValue, 4> values;
    size_t count = 0;

    bool same(const SortValues& other) const {
        for (size_t i = 0; i < count; ++i)
            if (!values[i].same(other.values[i])) return false;
        return true;
    }
};

// ORDER BY over the sort fields.
struct SortOrder {
    bool operator()(const SortValues& a, const SortValues& b) const {
        for (size_t i = 0; i < a.count; ++i)
            if (const int c = compare(a.values[i], b.values[i])) return c < 0;
        return false;
    }
};

} // namespace

std::optional<std::vector<UniversalGroup>> universal_summary_groups(store::Database& db,
                                                                    const UniversalSelection& selection,
                                                                    const UniversalEntries& entries) {
    std::vector<int> sort_codes;
    for (const QString& box : entries.sort)
        if (const int code = universal_code(box)) sort_codes.push_back(code);
    std::array<int, 4> group_column{-1, -1, -1, -1};  // the column a level's value is read from
    for (size_t level = 0; level < 4; ++level) {
        const int code = universal_code(entries.groups[level]);
        if (!code) continue;
        const auto sorted = std::find(sort_codes.begin(), sort_codes.end(), code);
        if (sorted == sort_codes.end()) return std::nullopt;
        group_column[level] = kFirstSortColumn + int(sorted - sort_codes.begin());
    }
    QString select = QStringLiteral("SELECT Kcs_MD, Kcs_Dal");
    for (const int code : sort_codes) select += QStringLiteral(", ") + universal_field_expression(code);
    store::Query q = db.query(select + selection.from_where, selection.params);

    std::vector<UniversalGroup> groups;
    std::map<SortValues, size_t, SortOrder> group_of;
    SortValues row;
    row.count = sort_codes.size();
    while (q.next()) {
        for (size_t i = 0; i < row.count; ++i) row.values[i] = q.columnValue(kFirstSortColumn + int(i));
        const double md = q.value(0).toDouble(), dal = q.value(1).toDouble();
        if (!AmountSum::counts_in_millionths(md) || !AmountSum::counts_in_millionths(dal)) return std::nullopt;
        const auto [found, added] = group_of.try_emplace(row, groups.size());
        if (added) {
            UniversalGroup& g = groups.emplace_back();
            for (size_t level = 0; level < 4; ++level)
                if (group_column[level] >= 0) g.group_values[level] = q.value(group_column[level]);
        } else if (!found->first.same(row)) {
            return std::nullopt;
        }
        groups[found->second].amounts.add(md, dal);
    }
    std::vector<UniversalGroup> sorted;
    sorted.reserve(groups.size());
    for (const auto& [values, index] : group_of) sorted.push_back(std::move(groups[index]));
    return sorted;
}

} // namespace morvel::ledger
