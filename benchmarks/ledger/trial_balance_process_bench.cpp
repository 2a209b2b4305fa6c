// The trial balance of a million-row journal as a whole process, from its start to the last line
// printed, beside the sqlite3 shell running the same statement on the same file. Both print to
// /dev/null; the time is the child's wall time, cpu_ms its user and system time.
#include "large_journal.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <benchmark/benchmark.h>

#include <chrono>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

using namespace morvel;

namespace {

constexpr int kRows = 1000000;

struct ChildRun {
    bool ok = false;
    double wall_s = 0, cpu_s = 0;
};

ChildRun run_child(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    ChildRun run;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        run.wall_s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        run.cpu_s = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                    double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
        run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

void measure(benchmark::State& state, const std::vector<std::string>& args) {
    double cpu = 0;
    for (auto _ : state) {
        const ChildRun run = run_child(args);
        if (!run.ok) {
            state.SkipWithError("the child failed");
            return;
        }
        state.SetIterationTime(run.wall_s);
        cpu += run.cpu_s;
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpu * 1000, benchmark::Counter::kAvgIterations);
}

std::string ledger_folder() { return bench::shared_large_journal(kRows).session.ledgerFolder.toStdString(); }

void BM_TrialBalanceProcess_Store(benchmark::State& state) {
    const std::string tool = (QCoreApplication::applicationDirPath() + QStringLiteral("/trial_balance_run")).toStdString();
    measure(state, {tool, ledger_folder(), "2026"});
}
BENCHMARK(BM_TrialBalanceProcess_Store)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_TrialBalanceProcess_Sqlite3Shell(benchmark::State& state) {
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (shell.isEmpty()) {
        state.SkipWithError("no sqlite3 shell (scripts/install-deps.sh installs it)");
        return;
    }
    // The statement of the ledger's account balances with the year and month it binds.
    const std::string sql =
        "select su, au, (coalesce(sum(kcs_md), 0) - coalesce(sum(kcs_dal), 0)) as zustatek from uctovano "
        "where ((mesic_zuctovani <= 12 and rok_zuctovani = 2026) or (rok_zuctovani < 2026)) "
        "group by su, au order by su, au";
    measure(state, {shell.toStdString(), ledger_folder() + "/Uctovano.db", sql});
}
BENCHMARK(BM_TrialBalanceProcess_Sqlite3Shell)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
