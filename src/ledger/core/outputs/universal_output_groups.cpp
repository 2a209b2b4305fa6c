/*
 * Sums the selected journal rows into one group per set of sort values, so the summary need not
 * sort every row. universal_summary_groups builds the query, sum_in_parts tries it over several
 * journal parts, and sum_rows reads the whole selection when that yields nothing. The ordered map
 * Groups supplies the order of the result. The steps give up by returning false or nothing when
 * the sums could differ from adding row by row.
 */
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

    // Stricter than SortOrder: the map may treat two keys as equal that this tells apart, and the
    // callers then give up.
    bool same(const SortValues& other) const {
        for (size_t i = 0; i < count; ++i)
            if (!values[i].same(other.values[i])) return false;
        return true;
    }
};

// ORDER BY over the sort fields.
struct SortOrder {
    // Both keys must hold the same count, which sum_rows takes from the query. With no sort fields
    // all rows are equivalent and fall into one group.
    bool operator()(const SortValues& a, const SortValues& b) const {
        for (size_t i = 0; i < a.count; ++i)
            if (const int c = compare(a.values[i], b.values[i])) return c < 0;
        return false;
    }
};

using Groups = std::map<SortValues, UniversalGroup, SortOrder>;

struct GroupQuery {
    QString sql;
    QVariantList params;
    size_t sort_fields = 0;
    std::array<int, 4> group_column{-1, -1, -1, -1};  // the column a level's value is read from
};

// False where the rows cannot be summed exactly (see the header).
bool add_group(Groups& groups, const SortValues& key, UniversalGroup&& group) {
    // try_emplace leaves group untouched when the key is already there, so its amounts can still
    // be added below.
    const auto [found, added] = groups.try_emplace(key, std::move(group));
    if (added) return true;
    if (!found->first.same(key)) return false;
    found->second.amounts.add(group.amounts);
    return true;
}

bool sum_rows(store::Database& db, const QString& sql, const QVariantList& params, const GroupQuery& g,
              Groups& groups) {
    store::Query q = db.query(sql, params);
    SortValues row;
    row.count = g.sort_fields;
    while (q.next()) {
        for (size_t i = 0; i < row.count; ++i) row.values[i] = q.columnValue(kFirstSortColumn + int(i));
        const double md = q.value(0).toDouble(), dal = q.value(1).toDouble();
        if (!AmountSum::counts_in_millionths(md) || !AmountSum::counts_in_millionths(dal)) return false;
        // The subtotal values are read from the first row of a group only; later rows have the
        // same sort values, and each subtotal field is one of them.
        auto found = groups.find(row);
        if (found == groups.end()) {
            UniversalGroup group;
            for (size_t level = 0; level < 4; ++level)
                if (g.group_column[level] >= 0) group.group_values[level] = q.value(g.group_column[level]);
            found = groups.emplace(row, std::move(group)).first;
        } else if (!found->first.same(row)) {
            return false;
        }
        found->second.amounts.add(md, dal);
    }
    return true;
}

// A large journal is summed in parts on several cores; nothing where it is to be read at once or
// a part could not be read or summed exactly.
std::optional<Groups> sum_in_parts(store::Database& db, const GroupQuery& g, qint64 rows_for_a_part) {
    const JournalParts journal(db, rows_for_a_part);
    if (journal.parts().empty()) return std::nullopt;
    // One map per part, so the reads of different parts share no map and need no lock on it.
    std::vector<Groups> parts(journal.parts().size());
    const bool read = journal.read([&](store::Database& part_db, const JournalPart& part, size_t index) {
        // The part condition goes at the end of the SQL, so its values go after the selection's
        // parameters in the same order.
        return sum_rows(part_db, g.sql + JournalParts::condition(), g.params + JournalParts::values(part), g,
                        parts[index]);
    });
    if (!read) return std::nullopt;
    Groups total;
    for (Groups& part : parts)
        for (auto& [key, group] : part)
            if (!add_group(total, key, std::move(group))) return std::nullopt;
    return total;
}

} // namespace

std::optional<std::vector<UniversalGroup>> universal_summary_groups(store::Database& db,
                                                                    const UniversalSelection& selection,
                                                                    const UniversalEntries& entries,
                                                                    qint64 rows_for_a_part) {
    std::vector<int> sort_codes;
    for (const QString& box : entries.sort)
        if (const int code = universal_code(box)) sort_codes.push_back(code);
    GroupQuery g;
    g.sort_fields = sort_codes.size();
    for (size_t level = 0; level < 4; ++level) {
        const int code = universal_code(entries.groups[level]);
        if (!code) continue;
        const auto sorted = std::find(sort_codes.begin(), sort_codes.end(), code);
        if (sorted == sort_codes.end()) return std::nullopt;
        // With sort codes 5 and 7, a subtotal on 7 reads column 2 + 1 = 3.
        g.group_column[level] = kFirstSortColumn + int(sorted - sort_codes.begin());
    }
    g.sql = QStringLiteral("SELECT Kcs_MD, Kcs_Dal");
    for (const int code : sort_codes) g.sql += QStringLiteral(", ") + universal_field_expression(code);
    g.sql += selection.from_where;
    g.params = selection.params;

    std::optional<Groups> groups = sum_in_parts(db, g, rows_for_a_part);
    // The parts' partial sums are dropped; emplace starts an empty map for one read of the whole
    // selection.
    if (!groups && !sum_rows(db, g.sql, g.params, g, groups.emplace())) return std::nullopt;
    std::vector<UniversalGroup> sorted;
    sorted.reserve(groups->size());
    for (auto& [values, group] : *groups) sorted.push_back(std::move(group));
    return sorted;
}

} // namespace morvel::ledger
