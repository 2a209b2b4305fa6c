#include "launcher/core/programs/instance_lock.h"

#include <QDir>
#include <QStandardPaths>

namespace morvel::launcher {

InstanceLock::InstanceLock(const QString& lock_path) : lock_(std::make_unique<QLockFile>(lock_path)) {
    // Only a dead holder makes the lock stale, never its age: a launcher may run for days.
    lock_->setStaleLockTime(0);
}

bool InstanceLock::acquire() {
    if (!held_) held_ = lock_->tryLock(0);
    return held_;
}

void InstanceLock::release() {
    if (held_) lock_->unlock();
    held_ = false;
}

QString InstanceLock::default_lock_path() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) folder = QDir::tempPath();
    return folder + QStringLiteral("/morvel-launcher.lock");
}

} // namespace morvel::launcher
