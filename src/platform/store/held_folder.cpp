#include "platform/store/held_folder.h"

#include "platform/descriptor_files.h"
#include "platform/store/held_folder_lookup.h"
#include "platform/store/store_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace morvel::store {

namespace {

// One folder held under a path; several objects holding the same folder share its descriptor.
struct Slot {
    int fd;
    dev_t device;
    ino_t inode;
    int holders;
};

struct Registry {
    std::shared_mutex mutex;
    std::map<std::string, std::vector<Slot>, std::less<>> folders;  // the last slot of a path answers
    std::atomic<int> held{0};
};

// Never destroyed: the engine may still call at the program's end.
Registry& registry() {
    static Registry* folders = new Registry;
    return *folders;
}

std::string key_of(const QString& path) { return QFile::encodeName(path).toStdString(); }

} // namespace

bool find_held_name(const char* path, HeldName& found) {
    Registry& r = registry();
    if (r.held.load(std::memory_order_acquire) == 0) return false;
    const std::string_view whole(path);
    const size_t slash = whole.rfind('/');
    std::shared_lock guard(r.mutex);
    // A held folder is itself first, also inside another held folder: the engine's look at a
    // staging folder's name sees the folder it works in, not whatever stands at that name now.
    if (const auto itself = r.folders.find(whole); itself != r.folders.end()) {
        found.folder_fd = itself->second.back().fd;
        found.name = nullptr;
        found.guard = std::move(guard);
        return true;
    }
    if (slash == std::string_view::npos || slash == 0) return false;
    const auto in = r.folders.find(whole.substr(0, slash));
    if (in == r.folders.end()) return false;
    found.folder_fd = in->second.back().fd;
    found.name = path + slash + 1;
    found.guard = std::move(guard);
    return true;
}

HeldFolder HeldFolder::open(const QString& folder) {
    const QString real = QFileInfo(folder).canonicalFilePath();
    if (real.isEmpty()) return {};
    const Descriptor fd = open_folder_fd(real);
    if (!fd.valid()) {
        if (errno == ENOENT || errno == EACCES || errno == EPERM) return {};
        throw StoreError(StoreError::Kind::General,
                         QStringLiteral("Složku %1 nelze otevřít: %2")
                             .arg(QDir::toNativeSeparators(folder),
                                  errno == ELOOP || errno == ENOTDIR
                                      ? QStringLiteral("na jejím místě je mezitím odkaz nebo soubor")
                                      : system_reason(errno)));
    }
    return hold(fd.get(), folder, real);
}

HeldFolder HeldFolder::adopt(int folder_fd, const QString& folder) {
    // The folder made at this name: its parent's links resolved, its own name as it is.
    return hold(folder_fd, folder, real_folder_path(QDir::cleanPath(QFileInfo(folder).absoluteFilePath())));
}

HeldFolder HeldFolder::hold(int folder_fd, const QString& folder, const QString& real) {
    HeldFolder held;
    if (folder_fd < 0) return held;
    struct stat info {};
    Descriptor own(::fcntl(folder_fd, F_DUPFD_CLOEXEC, 0));
    if (!own.valid() || ::fstat(own.get(), &info) != 0 || !S_ISDIR(info.st_mode)) return held;
    held.given_ = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    // The engine resolves the links of a path itself and refuses one at the end: it is given the
    // folder's real path.
    held.key_ = key_of(real);
    held.device_ = info.st_dev;
    held.inode_ = info.st_ino;
    Registry& r = registry();
    std::unique_lock guard(r.mutex);
    std::vector<Slot>& held_slots = r.folders[held.key_];
    const auto same = std::find_if(held_slots.begin(), held_slots.end(),
                                   [&](const Slot& s) { return s.device == info.st_dev && s.inode == info.st_ino; });
    if (same != held_slots.end()) {
        Slot slot = *same;
        ++slot.holders;
        held_slots.erase(same);
        held_slots.push_back(slot);
    } else {
        held_slots.push_back(Slot{own.release(), info.st_dev, info.st_ino, 1});
        r.held.fetch_add(1, std::memory_order_release);
    }
    held.fd_ = held_slots.back().fd;
    return held;
}

HeldFolder::~HeldFolder() { release(); }

HeldFolder::HeldFolder(HeldFolder&& other) noexcept
    : key_(std::move(other.key_)), given_(std::move(other.given_)), fd_(std::exchange(other.fd_, -1)),
      device_(other.device_), inode_(other.inode_) {}

HeldFolder& HeldFolder::operator=(HeldFolder&& other) noexcept {
    if (this != &other) {
        release();
        key_ = std::move(other.key_);
        given_ = std::move(other.given_);
        fd_ = std::exchange(other.fd_, -1);
        device_ = other.device_;
        inode_ = other.inode_;
    }
    return *this;
}

void HeldFolder::release() {
    if (fd_ < 0) return;
    fd_ = -1;
    Registry& r = registry();
    std::unique_lock guard(r.mutex);
    const auto path = r.folders.find(key_);
    if (path == r.folders.end()) return;
    std::vector<Slot>& held_slots = path->second;
    const auto slot = std::find_if(held_slots.begin(), held_slots.end(),
                                   [&](const Slot& s) { return s.device == device_ && s.inode == inode_; });
    if (slot != held_slots.end() && --slot->holders == 0) {
        ::close(slot->fd);
        held_slots.erase(slot);
        r.held.fetch_sub(1, std::memory_order_release);
    }
    if (held_slots.empty()) r.folders.erase(path);
}

bool HeldFolder::isFor(const QString& folder) const {
    return held() && QDir::cleanPath(QFileInfo(folder).absoluteFilePath()) == given_;
}

QString HeldFolder::enginePath(const QString& name) const {
    return QFile::decodeName(QByteArray::fromStdString(key_)) + QLatin1Char('/') + name;
}

} // namespace morvel::store
