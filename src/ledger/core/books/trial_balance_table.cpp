#include "ledger/core/books/trial_balance_table.h"

#include "ledger/core/books/cost_accounting_tables.h"
#include "ledger/core/books/debit_credit.h"
#include "ledger/core/tables/journal_parts.h"
#include "ledger/core/tables/journal_table.h"
#include "platform/store/database.h"

#include <algorithm>
#include <atomic>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace morvel::ledger {

namespace {

const QString kOverheadOrigin = QStringLiteral("xxx");

using Key = std::tuple<int, int, int, int, int>;  // Su, Au, St, year, month

// Rows of different accounts interleave in the journal, so a row's sum is found by a hash rather
// than by a walk down a tree.
struct KeyHash {
    size_t operator()(const Key& k) const noexcept {
        const auto [su, au, st, year, month] = k;
        quint64 h = 0;
        for (const int part : {su, au, st, year, month}) h = (h ^ quint32(part)) * 0x9E3779B97F4A7C15ull;
        return h ^ (h >> 32);
    }
};

long long journal_rows(store::Database& db) {
    return db.scalar(QStringLiteral("SELECT count(*) FROM Uctovano")).toLongLong();
}

// Debit and credit in millionths, so that a million rows add up without noise and without a
// value object per column.
struct Millionths {
    static constexpr qint64 per_unit = 1000000;
    qint64 md = 0, dal = 0;
    DebitCredit value() const { return {double(md) / per_unit, double(dal) / per_unit}; }
};

using Sums = std::unordered_map<Key, Millionths, KeyHash>;

// Adds the lines of `q` to their sums; `counted(rows)` hears of every book_progress_step journal
// rows read and stops the reading when it says no. Without cost centres SQLite has summed the rows
// itself; by cost centre each row's amounts are rounded to millionths here as the SQL expression
// would round them.
template <typename Counted>
bool add_lines(store::Query& q, bool by_centre, Sums& sums, Counted&& counted) {
    qint64 done = 0, reported = 0;
    while (q.next()) {
        done += by_centre ? 1 : q.int64(7);  // journal rows behind the line
        if (done - reported >= book_progress_step) {
            if (!counted(done - reported)) return false;
            reported = done;
        }
        // Blank and stored-as-text keys read as whole numbers, so groups SQLite keeps apart may meet here.
        const Key key{int(q.int64(0)), int(q.int64(1)), int(q.int64(2)), int(q.int64(3)), int(q.int64(4))};
        Millionths& sum = sums[key];
        // A blank amount reads as 0.
        sum.md += by_centre ? q.roundedInt64(5, Millionths::per_unit) : q.int64(5);
        sum.dal += by_centre ? q.roundedInt64(6, Millionths::per_unit) : q.int64(6);
    }
    return true;
}

const QString kRowsByCentre = QStringLiteral(
    "SELECT Su, Au, St, Rok_zuctovani, Mesic_zuctovani, Kcs_MD, Kcs_Dal FROM Uctovano WHERE Su <> 0");

enum class PartsRead { Summed, Interrupted, ReadAtOnce };

// Every row is read by cost centre, so a large journal is summed in parts on several cores; the
// run's progress is told and its "Přerušit" heard on this thread meanwhile.
PartsRead sum_by_centre_in_parts(store::Database& db, qint64 total, const RunProgress& progress, Sums& sums,
                                 qint64 rows_for_a_part) {
    const JournalParts journal(db, rows_for_a_part);
    if (journal.parts().empty()) return PartsRead::ReadAtOnce;
    std::vector<Sums> parts(journal.parts().size());
    std::atomic<qint64> done{0};
    std::atomic<bool> stop{false};
    const bool read = journal.read(
        [&](store::Database& part_db, const JournalPart& part, size_t index) {
            store::Query q = part_db.query(kRowsByCentre + JournalParts::condition(), JournalParts::values(part));
            return add_lines(q, true, parts[index], [&](qint64 rows) {
                done += rows;
                return !stop;
            });
        },
        [&] {
            if (!go_on(progress, done, total)) stop = true;
        });
    if (stop) return PartsRead::Interrupted;
    if (!read) return PartsRead::ReadAtOnce;
    for (const Sums& part : parts)
        for (const auto& [key, sum] : part) {
            Millionths& into = sums[key];
            into.md += sum.md;
            into.dal += sum.dal;
        }
    return PartsRead::Summed;
}

// The journal summed by account, cost centre and period; false when interrupted. Without cost
// centres SQLite sums the rows itself from the balances index, which holds every column the sum
// needs in the order of its groups; by cost centre each row is read from the table.
bool sum_journal(store::Database& db, bool by_centre, const RunProgress& progress, Sums& sums,
                 qint64 rows_for_a_part) {
    const qint64 total = journal_rows(db);
    if (by_centre) switch (sum_by_centre_in_parts(db, total, progress, sums, rows_for_a_part)) {
        case PartsRead::Summed: return true;
        case PartsRead::Interrupted: return false;
        case PartsRead::ReadAtOnce: break;
        }
    store::Query q = db.query(
        by_centre ? kRowsByCentre
                  : QStringLiteral("SELECT Su, Au, 0, Rok_zuctovani, Mesic_zuctovani, "
                                   "SUM(CAST(round(Kcs_MD * 1000000) AS INTEGER)), "
                                   "SUM(CAST(round(Kcs_Dal * 1000000) AS INTEGER)), COUNT(*) "
                                   "FROM Uctovano WHERE Su <> 0 GROUP BY Su, Au, Rok_zuctovani, Mesic_zuctovani"));
    qint64 done = 0;
    return add_lines(q, by_centre, sums, [&](qint64 rows) { return go_on(progress, done += rows, total); });
}

using TableRows = std::vector<QVariantList>;  // values of kColumns

const QStringList kColumns{"Su", "Au", "St", "Rok_zuctovani", "Mesic_zuctovani", "Kcs_MD", "Kcs_Dal", "Puvod"};

void append(TableRows& rows, const Key& key, const DebitCredit& amounts, const QString& origin) {
    rows.push_back({std::get<0>(key), std::get<1>(key), std::get<2>(key), std::get<3>(key), std::get<4>(key),
                    amounts.md, amounts.dal, origin});
}

// The distribution of the month before the period enters the opening state and is taken back in
// the first month; that of the last month enters the period.
void append_overheads(TableRows& rows, const BookPeriod& p, const QList<CostAccountingRow>& overheads) {
    for (const CostAccountingRow& r : overheads) {
        if (p.first_month == r.month + 1) {
            append(rows, {r.su, r.au, r.st, p.year, r.month}, {r.md, r.dal}, kOverheadOrigin);
            append(rows, {r.su, r.au, r.st, p.year, p.first_month}, {-r.md, -r.dal}, kOverheadOrigin);
        }
        if (r.month == p.last_month) append(rows, {r.su, r.au, r.st, p.year, r.month}, {r.md, r.dal}, kOverheadOrigin);
    }
}

} // namespace

store::TableDef trial_balance_table_def() {
    return store::TableBuilder(QStringLiteral("OP"))
        .autoInc("Pocitadlo")
        .smallInt("Mesic_zuctovani")
        .smallInt("Rok_zuctovani")
        .smallInt("Su")
        .smallInt("Au")
        .smallInt("St")
        .number("Kcs_MD")
        .number("Kcs_Dal")
        .text("Puvod", 21)
        .primaryIndex("Index1", {"Pocitadlo"})
        .index("By_Tr4", {"Su", "Au", "St", "Rok_zuctovani", "Mesic_zuctovani", "Pocitadlo"})
        .index("By_Tr6", {"Su", "Au", "St", "Pocitadlo"});
}

std::unique_ptr<WorkTable> build_trial_balance_table(store::Database& db, const BookPeriod& period, bool by_centre,
                                                     const RunProgress& progress, qint64 rows_for_a_part) {
    auto table = std::make_unique<WorkTable>(db, trial_balance_table_def(), QStringLiteral("OP"));
    Sums sums;
    if (db.tableExists(journal_table_name) && !sum_journal(db, by_centre, progress, sums, rows_for_a_part)) return nullptr;
    std::vector<std::pair<Key, Millionths>> lines(sums.begin(), sums.end());
    std::sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    TableRows rows;
    rows.reserve(lines.size());
    for (const auto& [key, sum] : lines) append(rows, key, sum.value(), QString());
    append_overheads(rows, period, overhead_rows(db));
    // The lines go in by key, without the table's width triggers (their call and the statement
    // journal it needs cost more than the insert): the only text, the origin, is blank or "xxx".
    db.withoutDiskWaits(table->name(), [&] {
        db.transaction(
            [&] {
                db.liftWidthTriggers(table->name());
                append_rows(db, table->name(), kColumns, rows);
                db.restoreWidthTriggers(table->name());
            },
            {table->name()});
    });
    return table;
}

} // namespace morvel::ledger
