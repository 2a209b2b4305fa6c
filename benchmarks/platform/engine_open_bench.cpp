// Opening a table file and committing a row through the store's own file calls (names under the
// held folder, each opened relative to its descriptor and checked to be a regular file) next to
// the engine's default calls on the same file.
#include "platform/store/database.h"
#include "support/temp_folder.h"

#include <QFile>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>

using namespace morvel;
using namespace morvel::store;

namespace {

constexpr std::array<const char*, 6> kReplacedCalls{"open", "stat", "lstat", "access", "unlink", "readlink"};

// The engine's default calls while the object lives; the store's calls again after it.
class DefaultEngineCalls {
public:
    DefaultEngineCalls() : vfs_(sqlite3_vfs_find("unix")) {
        for (size_t i = 0; i < kReplacedCalls.size(); ++i) saved_[i] = vfs_->xGetSystemCall(vfs_, kReplacedCalls[i]);
        vfs_->xSetSystemCall(vfs_, nullptr, nullptr);
    }
    ~DefaultEngineCalls() {
        for (size_t i = 0; i < kReplacedCalls.size(); ++i) vfs_->xSetSystemCall(vfs_, kReplacedCalls[i], saved_[i]);
    }

private:
    sqlite3_vfs* vfs_;
    std::array<sqlite3_syscall_ptr, kReplacedCalls.size()> saved_{};
};

// A folder with one table, held by a Database (which also puts the store's calls in place).
struct TableFolder {
    test::TempFolder dir;
    Database db{dir.path()};
    QByteArray table;
    TableFolder() {
        db.createTable(TableBuilder(QStringLiteral("Karty")).integer(QStringLiteral("Cislo")).build());
        db.exec(QStringLiteral("INSERT INTO Karty (Cislo) VALUES (1)"));
        table = QFile::encodeName(QFileInfo(dir.path()).canonicalFilePath() + QStringLiteral("/Karty.db"));
    }
};

void open_and_read(const QByteArray& table, bool commit) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(table.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr);
    // No disk waits: what is measured is the file calls, not the disk.
    const char* sql = commit ? "PRAGMA synchronous = OFF; INSERT INTO Karty (Cislo) VALUES (2)"
                             : "SELECT count(*) FROM Karty";
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
    sqlite3_close(db);
}

void BM_OpenTable_StoreCalls(benchmark::State& state) {
    TableFolder folder;
    for (auto _ : state) open_and_read(folder.table, false);
}
BENCHMARK(BM_OpenTable_StoreCalls)->Unit(benchmark::kMicrosecond);

void BM_OpenTable_EngineCalls(benchmark::State& state) {
    TableFolder folder;
    const DefaultEngineCalls defaults;
    for (auto _ : state) open_and_read(folder.table, false);
}
BENCHMARK(BM_OpenTable_EngineCalls)->Unit(benchmark::kMicrosecond);

void BM_OpenAndCommitRow_StoreCalls(benchmark::State& state) {
    TableFolder folder;
    for (auto _ : state) open_and_read(folder.table, true);
}
BENCHMARK(BM_OpenAndCommitRow_StoreCalls)->Unit(benchmark::kMicrosecond);

void BM_OpenAndCommitRow_EngineCalls(benchmark::State& state) {
    TableFolder folder;
    const DefaultEngineCalls defaults;
    for (auto _ : state) open_and_read(folder.table, true);
}
BENCHMARK(BM_OpenAndCommitRow_EngineCalls)->Unit(benchmark::kMicrosecond);

} // namespace
