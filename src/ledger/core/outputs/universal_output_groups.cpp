#include "ledger/core/outputs/universal_output_groups.h"

#include "ledger/core/outputs/universal_output_fields.h"
#include "platform/store/database.h"

#include <algorithm>
#include <future>
#include <map>
#include <thread>

namespace morvel::ledger {

namespace {

constexpr int kFirstSortColumn = 2;  // after Kcs_MD and Kcs_Dal
constexpr unsigned kMostParts = 4;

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

using Groups = std::map<SortValues, UniversalGroup, SortOrder>;

struct GroupQuery {
    QString sql;
    QVariantList params;
    size_t sort_fields = 0;
    std::array<int, 4> group_column{-1, -1, -1, -1};  // the column a level's value is read from
};

// False where the rows cannot be summed exactly (see the header).
bool add_group(Groups& groups, const SortValues& key, UniversalGroup&& group) {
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

// A large journal is summed in parts on several cores, each part by rows of its own through a
// read-only connection. The open statement here holds the journal's read lock meanwhile, so no
// other program commits between the parts. Nothing when the journal is small, the connection has
// writes of its own that others cannot see, or a part could not be read or summed exactly.
std::optional<Groups> sum_in_parts(store::Database& db, const GroupQuery& g, qint64 rows_for_a_part) {
    const unsigned cores = std::min(std::thread::hardware_concurrency(), kMostParts);
    if (db.isMemory() || db.inTransaction() || cores < 2) return std::nullopt;
    store::Query span = db.query(QStringLiteral("SELECT min(Pocitadlo), max(Pocitadlo) FROM Uctovano"));
    if (!span.next()) return std::nullopt;
    const qint64 first = span.int64(0), last = span.int64(1);
    const qint64 parts = std::min<qint64>(cores, (last - first + 1) / rows_for_a_part);
    if (parts < 2) return std::nullopt;
    const QString folder = db.folder(), sql = g.sql + QStringLiteral(" AND Pocitadlo BETWEEN ? AND ?");
    std::vector<std::future<std::optional<Groups>>> summed;
    for (qint64 p = 0; p < parts; ++p) {
        const qint64 from = first + (last - first + 1) * p / parts;
        const qint64 to = first + (last - first + 1) * (p + 1) / parts - 1;
        summed.push_back(std::async(std::launch::async, [&g, folder, sql, from, to]() -> std::optional<Groups> {
            store::Database part = store::Database::readOnly(folder);
            Groups groups;
            if (!sum_rows(part, sql, g.params + QVariantList{from, to}, g, groups)) return std::nullopt;
            return groups;
        }));
    }
    Groups total;
    bool exact = true;
    for (auto& part : summed) {
        try {
            std::optional<Groups> groups = part.get();
            exact = exact && groups;
            if (exact)
                for (auto& [key, group] : *groups) exact = exact && add_group(total, key, std::move(group));
        } catch (const store::StoreError&) {  // another program's pending write: read it whole here
            exact = false;
        }
    }
    if (!exact) return std::nullopt;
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
        g.group_column[level] = kFirstSortColumn + int(sorted - sort_codes.begin());
    }
    g.sql = QStringLiteral("SELECT Kcs_MD, Kcs_Dal");
    for (const int code : sort_codes) g.sql += QStringLiteral(", ") + universal_field_expression(code);
    g.sql += selection.from_where;
    g.params = selection.params;

    std::optional<Groups> groups = sum_in_parts(db, g, rows_for_a_part);
    if (!groups && !sum_rows(db, g.sql, g.params, g, groups.emplace())) return std::nullopt;
    std::vector<UniversalGroup> sorted;
    sorted.reserve(groups->size());
    for (auto& [values, group] : *groups) sorted.push_back(std::move(group));
    return sorted;
}

} // namespace morvel::ledger
