#include "platform/store/building_file.h"

#include "platform/private_files.h"
#include "platform/store/file_placement.h"
#include "platform/store/held_folder.h"

#include <QFile>
#include <QMutex>
#include <QPair>
#include <QSet>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace morvel::store {

namespace {

// Above the engine's lock bytes (from 1 GiB, 512 of them) and within 32 bits for file systems
// that lock no further.
constexpr off_t kHoldByte = 0x40010000;

struct flock hold_range(short type) {
    struct flock range {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = kHoldByte;
    range.l_len = 1;
    return range;
}

// The files this program builds: a sweep here never opens one, since closing a descriptor of it
// would end the engine's locks of this program's own connection to it. A process forked from this
// one builds none of them.
struct BuildingHere {
    QMutex mutex;
    pid_t process = 0;
    QSet<QPair<quint64, quint64>> files;
};
BuildingHere& building_here() {
    static BuildingHere here;
    return here;
}

void mark_built_here(quint64 device, quint64 inode, bool building) {
    BuildingHere& here = building_here();
    const QMutexLocker lock(&here.mutex);
    if (here.process != ::getpid()) {
        here.files.clear();
        here.process = ::getpid();
    }
    if (building) here.files.insert({device, inode});
    else here.files.remove({device, inode});
}

bool built_here(quint64 device, quint64 inode) {
    BuildingHere& here = building_here();
    const QMutexLocker lock(&here.mutex);
    return here.process == ::getpid() && here.files.contains({device, inode});
}

} // namespace

BuildingFile::BuildingFile(const HeldFolder& folder) {
    const int folder_fd = folder.fd();
    for (int attempt = 0; folder.held() && attempt < 8; ++attempt) {
        const QByteArray name = QFile::encodeName(building_table_name());
        Descriptor fd(::openat(folder_fd, name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!fd.valid()) {
            error_ = errno;
            if (error_ == EEXIST) continue;
            return;
        }
        // The table's modes from the first byte, so that the engine's journal beside it takes them too.
        if (::fchmod(fd.get(), mode_t(private_file_mode())) != 0) {
            error_ = errno;
            ::unlinkat(folder_fd, name.constData(), 0);
            return;
        }
        struct flock hold = hold_range(F_RDLCK);
        // A sweep holding the new file this moment removes it; where no such lock can be held,
        // a sweep cannot tell either and keeps every building file.
        if (::fcntl(fd.get(), F_OFD_SETLK, &hold) != 0 && (errno == EAGAIN || errno == EACCES)) continue;
        struct stat info {}, at_name {};
        // Swept in the moment before the hold: built anew under another name.
        if (::fstat(fd.get(), &info) != 0 || ::fstatat(folder_fd, name.constData(), &at_name, AT_SYMLINK_NOFOLLOW) != 0 ||
            at_name.st_dev != info.st_dev || at_name.st_ino != info.st_ino)
            continue;
        device_ = quint64(info.st_dev);
        inode_ = quint64(info.st_ino);
        mark_built_here(device_, inode_, true);
        name_ = name;
        path_ = folder.enginePath(QFile::decodeName(name));
        fd_ = std::move(fd);
        error_ = 0;
        return;
    }
    if (error_ == 0) error_ = folder.held() ? EAGAIN : ENOENT;
}

BuildingFile::~BuildingFile() { release(); }

int BuildingFile::narrowAndSync() const {
    return ::fchmod(fd_.get(), mode_t(private_file_mode())) == 0 && ::fsync(fd_.get()) == 0 ? 0 : errno;
}

void BuildingFile::release() {
    if (!fd_.valid()) return;
    fd_.reset();
    mark_built_here(device_, inode_, false);
}

bool remove_unheld_building_file(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::lstat(name.constData(), &info) != 0) return false;
    if (S_ISLNK(info.st_mode)) return ::unlink(name.constData()) == 0;  // no builder's: a link goes as a link
    if (!S_ISREG(info.st_mode) || built_here(quint64(info.st_dev), quint64(info.st_ino))) return false;
    const Descriptor fd(::open(name.constData(), O_RDWR | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));  // a write lock needs it
    struct flock take = hold_range(F_WRLCK);
    // Held, or no telling: kept. Taken, it stays this sweep's until it is gone, so no builder
    // takes it for its own meanwhile.
    if (!fd.valid() || ::fcntl(fd.get(), F_OFD_SETLK, &take) != 0 || !name_stands_for(name, fd.get())) return false;
    ::unlink(name.constData());
    ::unlink((name + "-journal").constData());
    return true;
}

} // namespace morvel::store
