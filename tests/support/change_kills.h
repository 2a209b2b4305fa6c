#pragma once
#include "platform/store/folder_change.h"
#include "support/child_processes.h"

#include <csignal>
#include <functional>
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

} // namespace morvel::test
