// The store next to raw SQLite doing the same work on the same file: appending journal rows,
// walking the journal by a secondary index, editing one row of a large journal.
#include "journal_fixture.h"
#include "platform/store/database.h"
#include "platform/store/table_cursor.h"
#include "support/temp_folder.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

using namespace morvel;
using namespace morvel::store;

namespace {

constexpr int kAppendRows = 100000;
constexpr int kLargeJournal = 1000000;

void append_rows(Database& db, int first, int count) {
    const QString sql = QString::fromLatin1(bench::journal_insert_sql);
    db.transaction([&] {
        for (int i = first; i < first + count; ++i) db.exec(sql, bench::journal_row_values(bench::journal_row(i)));
    });
}

void BM_Append100kRows_Store(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        test::TempFolder dir;
        Database db(dir.path());
        db.createTable(bench::journal_shape());
        state.ResumeTiming();
        append_rows(db, 0, kAppendRows);
    }
}
BENCHMARK(BM_Append100kRows_Store)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Append100kRows_RawSqlite(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        test::TempFolder dir;
        Database(dir.path()).createTable(bench::journal_shape());
        sqlite3* raw = bench::open_raw(dir.file(QStringLiteral("Uctovano.db")));
        state.ResumeTiming();
        bench::append_raw(raw, 0, kAppendRows);
        bench::close_raw(raw);
    }
}
BENCHMARK(BM_Append100kRows_RawSqlite)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Append30RowDocument(benchmark::State& state) {
    test::TempFolder dir;
    Database db(dir.path());
    db.createTable(bench::journal_shape());
    append_rows(db, 0, 10000);
    int next = 10000;
    for (auto _ : state) {
        append_rows(db, next, 30);
        next += 30;
    }
}
BENCHMARK(BM_Append30RowDocument)->Unit(benchmark::kMillisecond);

// Every row of a million-row journal in the order of `By_Tr4`, each row read whole.
void BM_WalkMillionRowsByIndex_Store(benchmark::State& state) {
    Database db(bench::shared_journal_folder(kLargeJournal));
    for (auto _ : state) {
        TableCursor cursor(db, QStringLiteral("Uctovano"));
        cursor.setIndex(QStringLiteral("By_Tr4"));
        double sum = 0;
        int rows = 0;
        for (bool ok = cursor.first(); ok; ok = cursor.next()) {
            const Record r = cursor.record();
            sum += r.number(QStringLiteral("Kcs_MD"));
            ++rows;
        }
        if (rows != kLargeJournal) state.SkipWithError("rows missing");
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_WalkMillionRowsByIndex_Store)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WalkMillionRowsByIndex_RawSqlite(benchmark::State& state) {
    sqlite3* db = bench::open_raw(bench::shared_journal_folder(kLargeJournal) + QStringLiteral("/Uctovano.db"));
    const QByteArray sql = QByteArrayLiteral("SELECT rowid, * FROM Uctovano ORDER BY ") + bench::journal_by_tr4_order;
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr);
        const int columns = sqlite3_column_count(stmt);
        double sum = 0;
        qint64 touched = 0;
        int rows = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c) {
                switch (sqlite3_column_type(stmt, c)) {
                case SQLITE_INTEGER: touched += sqlite3_column_int64(stmt, c); break;
                case SQLITE_FLOAT: sum += sqlite3_column_double(stmt, c); break;
                case SQLITE_TEXT: touched += sqlite3_column_bytes(stmt, c) + *sqlite3_column_text(stmt, c); break;
                default: break;
                }
            }
            ++rows;
        }
        sqlite3_finalize(stmt);
        if (rows != kLargeJournal) state.SkipWithError("rows missing");
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(touched);
    }
    bench::close_raw(db);
}
BENCHMARK(BM_WalkMillionRowsByIndex_RawSqlite)->Unit(benchmark::kMillisecond)->Iterations(3);

// One edit posted through a cursor over a million rows in the order of `By_Tr4`: an amount, which
// keeps the row's place, and an account, which moves it.
void edit_and_post(benchmark::State& state, const QString& field, const std::function<QVariant(int)>& value) {
    Database db(bench::shared_journal_folder(kLargeJournal));
    TableCursor cursor(db, QStringLiteral("Uctovano"));
    cursor.setIndex(QStringLiteral("By_Tr4"));
    if (cursor.recordCount() != kLargeJournal) state.SkipWithError("rows missing");
    int n = 0;
    for (auto _ : state) {
        cursor.moveTo((n * 7919) % kLargeJournal);
        cursor.edit();
        cursor.setValue(field, value(n));
        cursor.post();
        ++n;
    }
}

void BM_EditAmountInMillionRows_Store(benchmark::State& state) {
    edit_and_post(state, QStringLiteral("Kcs_MD"), [](int n) { return QVariant(10.0 + n); });
}
BENCHMARK(BM_EditAmountInMillionRows_Store)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_EditAccountInMillionRows_Store(benchmark::State& state) {
    edit_and_post(state, QStringLiteral("Su"), [](int n) { return QVariant(300 + (n * 37) % 400); });
}
BENCHMARK(BM_EditAccountInMillionRows_Store)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_EditAmountInMillionRows_RawSqlite(benchmark::State& state) {
    sqlite3* db = bench::open_raw(bench::shared_journal_folder(kLargeJournal) + QStringLiteral("/Uctovano.db"));
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "UPDATE Uctovano SET Kcs_MD = ? WHERE rowid = ?", -1, &stmt, nullptr);
    int n = 0;
    for (auto _ : state) {
        sqlite3_bind_double(stmt, 1, 10.0 + n);
        sqlite3_bind_int64(stmt, 2, 1 + (n * 7919) % kLargeJournal);
        sqlite3_step(stmt);
        sqlite3_reset(stmt);
        ++n;
    }
    sqlite3_finalize(stmt);
    bench::close_raw(db);
}
BENCHMARK(BM_EditAmountInMillionRows_RawSqlite)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_SumByAccountOverMillionRows(benchmark::State& state) {
    Database db(bench::shared_journal_folder(kLargeJournal));
    for (auto _ : state) {
        Query q = db.query(QStringLiteral("SELECT Su, SUM(Kcs_MD) - SUM(Kcs_Dal) FROM Uctovano GROUP BY Su"));
        int groups = 0;
        while (q.next()) ++groups;
        benchmark::DoNotOptimize(groups);
    }
}
BENCHMARK(BM_SumByAccountOverMillionRows)->Unit(benchmark::kMillisecond);

void BM_OpenFolderFirstQueryOverFiveTables(benchmark::State& state) {
    test::TempFolder dir;
    {
        Database db(dir.path());
        for (int i = 0; i < 5; ++i) {
            TableDef def = bench::journal_shape();
            def.name = QStringLiteral("T%1").arg(i);
            db.createTable(def);
        }
    }
    for (auto _ : state) {
        Database db(dir.path());
        QStringList parts;
        for (int i = 0; i < 5; ++i) parts << QStringLiteral("SELECT COUNT(*) AS n FROM T%1").arg(i);
        benchmark::DoNotOptimize(db.scalar(QStringLiteral("SELECT SUM(n) FROM (%1)").arg(parts.join(QStringLiteral(" UNION ALL ")))));
    }
}
BENCHMARK(BM_OpenFolderFirstQueryOverFiveTables)->Unit(benchmark::kMillisecond);

} // namespace
