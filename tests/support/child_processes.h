#pragma once
#include <csignal>
#include <functional>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace morvel::test {

// Runs `work` in a child process and tells whether it returned true. The alarm only ends a child
// that hangs (blocked on a FIFO) so that the test fails rather than never ends.
inline bool returns_true_in_child(const std::function<bool()>& work) {
    const pid_t pid = fork();
    if (pid == 0) {
        alarm(300);
        bool ok = false;
        try {
            ok = work();
        } catch (...) {
        }
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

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

// A process of its own that runs `take` (a lock taken, a change begun, as another program of the
// suite would) and then holds what it took until it is killed. The constructor returns once `take`
// is through, with no time limit (a child that fails closes the pipe); the destructor kills it.
class HoldingChild {
public:
    explicit HoldingChild(const std::function<void()>& take) {
        int ready[2];
        if (pipe(ready) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            try {
                take();
            } catch (...) {
                _exit(1);
            }
            const char done = 1;
            if (write(ready[1], &done, 1) != 1) _exit(3);
            for (;;) pause();
        }
        close(ready[1]);
        char done = 0;
        ready_ = pid_ > 0 && read(ready[0], &done, 1) == 1;
        close(ready[0]);
    }
    ~HoldingChild() { end(); }
    HoldingChild(const HoldingChild&) = delete;
    HoldingChild& operator=(const HoldingChild&) = delete;

    bool ready() const { return ready_; }
    pid_t pid() const { return pid_; }
    bool alive() {
        if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) != 0) pid_ = -1;  // ended and reaped
        return pid_ > 0;
    }
    // Kills the child and waits for its end.
    void end() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    bool ready_ = false;
};

// A child killed in the middle of its work: whether it got through one round before the kill,
// and whether the kill stopped it rather than an exit of its own.
struct KilledChild {
    bool went_round = false;
    bool killed = false;
};

// Runs `round` over and over in a process of its own until killed (a false answer or an exception
// ends it early), waits until the first round is through (with no time limit: a child that ends
// closes the pipe) and `pause_us` more, then kills it: a kill in the middle of the work however
// slow the machine is.
inline KilledChild kill_during_rounds(const std::function<bool()>& round, int pause_us) {
    int progress[2];
    if (pipe(progress) != 0) return {};
    const pid_t pid = fork();
    if (pid < 0) return {};
    if (pid == 0) {
        close(progress[0]);
        try {
            for (;;) {
                if (!round()) _exit(2);
                const char done = 1;
                if (write(progress[1], &done, 1) != 1) _exit(3);
            }
        } catch (...) {
            _exit(1);
        }
    }
    close(progress[1]);
    pollfd watch{progress[0], POLLIN, 0};
    char done = 0;
    KilledChild child;
    child.went_round = poll(&watch, 1, -1) == 1 && read(progress[0], &done, 1) == 1;
    usleep(static_cast<useconds_t>(pause_us));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    close(progress[0]);
    child.killed = WIFSIGNALED(status);
    return child;
}

// Runs `work` in a process of its own that is killed at the `step`-th call of the hook that `arm`
// installs (a progress line, a write step), as a crash there would end it; true when the kill
// stopped it, false when the work ended before reaching that step or failed.
inline bool killed_at_step(int step, const std::function<void(std::function<void()>)>& arm,
                           const std::function<void()>& work, bool* failed = nullptr) {
    const pid_t pid = fork();
    if (pid == 0) {
        arm([step, count = 0]() mutable {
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
    if (failed) *failed = WIFEXITED(status) && WEXITSTATUS(status) != 0;
    return WIFSIGNALED(status);
}

// Runs `work` in a process of its own and kills it `pause_us` after its start, a crash at a
// moment of no particular step; true when the kill stopped it, false when it ended first (an
// error of the work sets `failed`).
inline bool killed_after(int pause_us, const std::function<void()>& work, bool* failed = nullptr) {
    const pid_t pid = fork();
    if (pid == 0) {
        try {
            work();
        } catch (...) {
            _exit(1);
        }
        _exit(0);
    }
    usleep(static_cast<useconds_t>(pause_us));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    if (failed) *failed = WIFEXITED(status) && WEXITSTATUS(status) != 0;
    return WIFSIGNALED(status);
}

} // namespace morvel::test
