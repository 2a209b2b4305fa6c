#pragma once
#include "platform/store/folder_change.h"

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
    const pid_t pid = fork();
    if (pid == 0) {
        store::FolderChange::setStepObserver([step, count = 0]() mutable {
            if (++count == step) raise(SIGKILL);
        });
        try {
            work();
        } catch (...) {
            _exit(1);
        }
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << "the work failed before step " << step;
    return WIFSIGNALED(status);
}

} // namespace morvel::test
