#pragma once
#include <functional>

namespace morvel::ledger {

// How a long run reports to its window: every 25th row it says how far it is, and the window
// answers false once "Přerušit" was pressed; the run then stops before the next row.
class RunProgress {
public:
    using Report = std::function<bool(long long done, long long total)>;
    static constexpr int every = 25;

    RunProgress() = default;
    explicit RunProgress(Report report) : report_(std::move(report)) {}

    void start(long long total) {
        total_ = total;
        done_ = 0;
        interrupted_ = false;
    }
    // Counts one row; false when the run must stop.
    bool row() {
        if (interrupted_) return false;
        if (++done_ % every == 0 && report_ && !report_(done_, total_)) interrupted_ = true;
        return !interrupted_;
    }
    bool interrupted() const { return interrupted_; }

private:
    Report report_;
    long long total_ = 0;
    long long done_ = 0;
    bool interrupted_ = false;
};

} // namespace morvel::ledger
