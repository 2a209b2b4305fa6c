#include "ledger/core/books/trial_balance_table.h"

#include "ledger/core/books/cost_accounting_tables.h"
#include "ledger/core/books/debit_credit.h"
#include "ledger/core/tables/journal_table.h"
#include "platform/store/database.h"

#include <map>
#include <tuple>

namespace morvel::ledger {

namespace {

const QString kOverheadOrigin = QStringLiteral("xxx");

using Key = std::tuple<int, int, int, int, int>;  // Su, Au, St, year, month

long long journal_rows(store::Database& db) {
    return db.scalar(QStringLiteral("SELECT count(*) FROM Uctovano")).toLongLong();
}

// Debit and credit in millionths, so that a million rows add up without noise and without a
// value object per column.
struct Millionths {
    qint64 md = 0, dal = 0;
    DebitCredit value() const { return {double(md) / 1e6, double(dal) / 1e6}; }
};

// The journal summed by account, cost centre and period; false when interrupted. Without cost
// centres SQLite sums the rows itself from the balances index, which holds every column the sum
// needs in the order of its groups; by cost centre each row is read from the table.
bool sum_journal(store::Database& db, bool by_centre, const RunProgress& progress, std::map<Key, Millionths>& sums) {
    const qint64 total = journal_rows(db);
    const QString sql =
        by_centre ? QStringLiteral("SELECT Su, Au, St, Rok_zuctovani, Mesic_zuctovani, "
                                   "CAST(round(Kcs_MD * 1000000) AS INTEGER), CAST(round(Kcs_Dal * 1000000) AS INTEGER), 1 "
                                   "FROM Uctovano WHERE Su <> 0")
                  : QStringLiteral("SELECT Su, Au, 0, Rok_zuctovani, Mesic_zuctovani, "
                                   "SUM(CAST(round(Kcs_MD * 1000000) AS INTEGER)), "
                                   "SUM(CAST(round(Kcs_Dal * 1000000) AS INTEGER)), COUNT(*) "
                                   "FROM Uctovano WHERE Su <> 0 GROUP BY Su, Au, Rok_zuctovani, Mesic_zuctovani");
    store::Query q = db.query(sql);
    qint64 done = 0, reported = 0;
    Millionths* current = nullptr;
    Key current_key{-1, -1, -1, -1, -1};
    while (q.next()) {
        done += q.int64(7);  // journal rows behind the line
        if (done - reported >= book_progress_step) {
            if (!go_on(progress, done, total)) return false;
            reported = done;
        }
        // Blank and stored-as-text keys read as whole numbers, so groups SQLite keeps apart may meet here.
        const Key key{int(q.int64(0)), int(q.int64(1)), int(q.int64(2)), int(q.int64(3)), int(q.int64(4))};
        if (!current || key != current_key) {
            current = &sums[key];
            current_key = key;
        }
        current->md += q.int64(5);  // a blank amount reads as 0
        current->dal += q.int64(6);
    }
    return true;
}

void append(store::Database& db, const QString& table, const Key& key, const DebitCredit& amounts,
            const QString& origin) {
    db.exec(QStringLiteral("INSERT INTO %1 (Su, Au, St, Rok_zuctovani, Mesic_zuctovani, Kcs_MD, Kcs_Dal, Puvod) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                .arg(table),
            {std::get<0>(key), std::get<1>(key), std::get<2>(key), std::get<3>(key), std::get<4>(key), amounts.md,
             amounts.dal, origin});
}

// The distribution of the month before the period enters the opening state and is taken back in
// the first month; that of the last month enters the period.
void append_overheads(store::Database& db, const QString& table, const BookPeriod& p,
                      const QList<CostAccountingRow>& overheads) {
    for (const CostAccountingRow& r : overheads) {
        if (p.first_month == r.month + 1) {
            append(db, table, {r.su, r.au, r.st, p.year, r.month}, {r.md, r.dal}, kOverheadOrigin);
            append(db, table, {r.su, r.au, r.st, p.year, p.first_month}, {-r.md, -r.dal}, kOverheadOrigin);
        }
        if (r.month == p.last_month)
            append(db, table, {r.su, r.au, r.st, p.year, r.month}, {r.md, r.dal}, kOverheadOrigin);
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
                                                     const RunProgress& progress) {
    auto table = std::make_unique<WorkTable>(db, trial_balance_table_def(), QStringLiteral("OP"));
    std::map<Key, Millionths> sums;
    if (db.tableExists(journal_table_name) && !sum_journal(db, by_centre, progress, sums)) return nullptr;
    const QList<CostAccountingRow> overheads = overhead_rows(db);
    db.transaction(
        [&] {
            for (const auto& [key, sum] : sums) append(db, table->name(), key, sum.value(), QString());
            append_overheads(db, table->name(), period, overheads);
        },
        {table->name()});
    return table;
}

} // namespace morvel::ledger
