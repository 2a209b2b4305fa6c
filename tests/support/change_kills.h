#pragma once
#include "platform/store/write_steps.h"
#include "support/child_processes.h"

#include <csignal>
#include <functional>
#include <random>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace morvel::test {

// A run killed at one of its named write steps: whether the kill stopped it (false when the run
// ended before that step) and the step's name ("commit Ucet", "journal Zudodo", "move Karty.db").
struct StepKill {
    bool killed = false;
    std::string step;
};

// Runs `work` in a process of its own that is killed at its `step`-th write step
// (store::write_step: a transaction's commit, a file saved whole, each step of a change over
// several files), as a crash there would end it. An error of the work fails the test.
inline StepKill killed_at_write_step(int step, const std::function<void()>& work) {
    int named[2];
    if (pipe(named) != 0) {
        ADD_FAILURE() << "no pipe";
        return {};
    }
    const pid_t pid = fork();
    if (pid == 0) {
        close(named[0]);
        store::set_write_step_observer([step, fd = named[1], count = 0](const QString& name) mutable {
            if (++count != step) return;
            const QByteArray text = name.toUtf8();
            if (write(fd, text.constData(), static_cast<size_t>(text.size())) != text.size()) _exit(3);
            raise(SIGKILL);
        });
        try {
            work();
        } catch (...) {
            _exit(1);
        }
        _exit(0);
    }
    close(named[1]);
    int status = 0;
    waitpid(pid, &status, 0);
    StepKill kill;
    char buffer[256];
    for (ssize_t got; (got = read(named[0], buffer, sizeof buffer)) > 0;) kill.step.append(buffer, static_cast<size_t>(got));
    close(named[0]);
    kill.killed = WIFSIGNALED(status);
    EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << "the work failed before step " << step;
    return kill;
}

inline bool killed_at_change_step(int step, const std::function<void()>& work) { return killed_at_write_step(step, work).killed; }

// Kills a fresh run at each of its write steps in turn, from the first until a run ends unkilled.
// `run(step)` makes a fresh run killed at that step; `left_old(where)` checks that what the kill
// left is whole (the old state or the new, as the next opening finds it), reruns and checks that
// the rerun reaches the new state, and tells whether the old state stayed. A kill at the step
// named `commit` (the write that lands the change; "journal" stands for "journal <any folder>")
// or before it must leave the old state, every later kill and the unkilled run the new one.
// Returns the names of the steps in order.
inline std::vector<std::string> kill_at_every_write_step(const std::function<StepKill(int)>& run,
                                                         const std::function<bool(const std::string&)>& left_old,
                                                         const std::string& commit) {
    std::vector<std::string> steps;
    bool committed = false;
    for (int step = 1;; ++step) {
        if (step >= 200) {
            ADD_FAILURE() << "the run never ended unkilled";
            break;
        }
        const StepKill kill = run(step);
        const std::string where = kill.killed ? "killed at step " + std::to_string(step) + " (" + kill.step + ")" : "unkilled";
        const bool old = left_old(where);
        if (!kill.killed) {
            EXPECT_FALSE(old) << where;
            break;
        }
        steps.push_back(kill.step);
        EXPECT_EQ(old, !committed) << where << (committed ? ": after " : ": up to ") << commit;
        committed = committed || kill.step == commit || kill.step.starts_with(commit + ' ');
    }
    EXPECT_TRUE(committed) << "no step " << commit << " among " << ::testing::PrintToString(steps);
    return steps;
}

// Kills `trials` fresh runs at random moments within `longest_us`, each a crash at no particular
// step: `run(pause)` makes a fresh run killed `pause` microseconds after its start and tells
// whether the kill stopped it; `left_old(where)` as above. Each kill must leave a whole state,
// whichever it is, and a run that ended before its kill the new one: which moments fall before
// the commit depends on the machine, so nothing counts them.
inline void kill_at_random_moments(int trials, qint64 longest_us, const std::function<bool(int)>& run,
                                   const std::function<bool(const std::string&)>& left_old) {
    std::mt19937 moments(88);
    std::uniform_int_distribution<qint64> within(0, longest_us);
    for (int trial = 0; trial < trials; ++trial) {
        const qint64 pause = within(moments);
        const bool killed = run(static_cast<int>(pause));
        const std::string where = (killed ? "killed after " : "unkilled, killed late after ") + std::to_string(pause) + " us";
        const bool old = left_old(where);
        if (!killed) {
            EXPECT_FALSE(old) << where;
        }
    }
}

} // namespace morvel::test
