#pragma once
#include <functional>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace morvel::test {

// Runs work(0) ... work(count - 1) at once, each in a process of its own (as separate programs
// of the suite would), and waits for all; true when every one finished without an exception.
inline bool run_in_processes(int count, const std::function<void(int)>& work) {
    std::vector<pid_t> children;
    for (int i = 0; i < count; ++i) {
        const pid_t pid = fork();
        if (pid < 0) return false;
        if (pid == 0) {
            try {
                work(i);
            } catch (...) {
                _exit(1);
            }
            _exit(0);
        }
        children.push_back(pid);
    }
    bool all_done = true;
    for (pid_t pid : children) {
        int status = 0;
        waitpid(pid, &status, 0);
        all_done = all_done && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    return all_done;
}

} // namespace morvel::test
