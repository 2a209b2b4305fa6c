#pragma once
#include "platform/store/folder_change.h"
#include "support/child_processes.h"

#include <csignal>
#include <functional>
#include <random>
#include <string>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace morvel::test {

// Runs `work` in a process of its own that is killed at the `step`-th step of its change over
// several files (store::FolderChange), as a crash there would end it; false when the work ended
// before reaching that step. An error of the work fails the test.
inline bool killed_at_change_step(int step, const std::function<void()>& work) {
    bool failed = false;
    const bool killed = killed_at_step(
        step, [](std::function<void()> kill) { store::FolderChange::setStepObserver(std::move(kill)); }, work, &failed);
    EXPECT_FALSE(failed) << "the work failed before step " << step;
    return killed;
}

// Kills a fresh run at each step of its folder changes, from the first until a run ends unkilled;
// `run_killed(step)` makes the run and reports whether the kill stopped it, `left_old(where)`
// checks what the kill left (and reruns) and tells whether the old state stayed. Counts the kills
// that left the old state and those that left the new one.
struct KillCounts {
    int old_kept = 0, new_landed = 0;
};
inline KillCounts kill_at_every_change_step(const std::function<bool(int)>& run_killed,
                                            const std::function<bool(const std::string&)>& left_old) {
    KillCounts counts;
    for (int step = 1;; ++step) {
        if (step >= 80) {
            ADD_FAILURE() << "the run never ended unkilled";
            break;
        }
        const bool killed = run_killed(step);
        const bool old = left_old("step " + std::to_string(step));
        if (!killed) break;
        old ? ++counts.old_kept : ++counts.new_landed;
    }
    return counts;
}

// Kills `trials` fresh runs at random moments within `longest_us`, each checked by `check(where)`.
inline void kill_at_random_moments(int trials, qint64 longest_us, const std::function<void(int)>& run_killed_after,
                                   const std::function<void(const std::string&)>& check) {
    std::mt19937 moments(88);
    std::uniform_int_distribution<qint64> within(0, longest_us);
    for (int trial = 0; trial < trials; ++trial) {
        const qint64 pause = within(moments);
        run_killed_after(static_cast<int>(pause));
        check("after " + std::to_string(pause) + " us");
    }
}

} // namespace morvel::test
