#pragma once
#include <QLockFile>
#include <QString>

#include <memory>

namespace morvel::launcher {

// Keeps a second launcher of the same user from starting. The lock is a file in the user's
// runtime folder; a lock left by a launcher that crashed is taken over.
class InstanceLock {
public:
    explicit InstanceLock(const QString& lock_path = default_lock_path());
    // True when this process now holds the lock (also when it held it already).
    bool acquire();
    void release();
    bool held() const { return held_; }

    static QString default_lock_path();

private:
    std::unique_ptr<QLockFile> lock_;
    bool held_ = false;
};

inline QString already_running_text() { return QStringLiteral("Aplikace je již spuštěna !!!"); }
inline QString already_running_caption() { return QStringLiteral("Upozornění"); }

} // namespace morvel::launcher
