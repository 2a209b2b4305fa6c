#include "platform/store/engine_file_calls.h"

#include "platform/store/held_folder_lookup.h"

#include <QDir>
#include <QFile>
#include <sqlite3.h>

#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace morvel::store {

namespace {

using OpenCall = int (*)(const char*, int, int);
using AccessCall = int (*)(const char*, int);
using StatCall = int (*)(const char*, struct stat*);
using UnlinkCall = int (*)(const char*);
using ReadlinkCall = ssize_t (*)(const char*, char*, size_t);

OpenCall engine_open_call = nullptr;
StatCall engine_stat_call = nullptr;
StatCall engine_lstat_call = nullptr;
AccessCall engine_access_call = nullptr;
UnlinkCall engine_unlink_call = nullptr;
ReadlinkCall engine_readlink_call = nullptr;

struct Refusal {
    std::string path;
    mode_t type = 0;  // what stood there: S_IFIFO, S_IFLNK, ...
};
thread_local Refusal refused;

int refuse(int fd, const char* path, mode_t type) {
    if (fd >= 0) ::close(fd);
    refused = Refusal{path, type};
    errno = ENXIO;
    return -1;
}

// A regular file, with the open's O_NONBLOCK taken off again; otherwise refused.
int regular_file(int fd, const char* path, int flags) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return refuse(fd, path, 0);
    if (!S_ISREG(info.st_mode)) return refuse(fd, path, info.st_mode & S_IFMT);
    if (!(flags & O_NONBLOCK)) (void)::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

int open_file(const char* path, int flags, int mode) {
    HeldName at;
    if (find_held_name(path, at)) {
        // The folder itself: the engine syncs it after creating or removing a journal.
        if (!at.name) return ::openat(at.folder_fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const int fd = ::openat(at.folder_fd, at.name, flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode_t(mode));
        if (fd < 0) return errno == ELOOP ? refuse(-1, path, S_IFLNK) : -1;
        return regular_file(fd, path, flags);
    }
    const int fd = engine_open_call(path, flags | O_NONBLOCK, mode);
    if (fd < 0) return fd;
    // Outside held folders the engine also opens folders (to sync them), /dev/urandom and /dev/null.
    struct stat info {};
    if (::fstat(fd, &info) == 0 && (S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode)))
        return refuse(fd, path, info.st_mode & S_IFMT);
    if (!(flags & O_NONBLOCK)) (void)::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

// Under a held folder no link is followed: a link at a journal's name is no journal.
int stat_at(const HeldName& at, struct stat* info) {
    return at.name ? ::fstatat(at.folder_fd, at.name, info, AT_SYMLINK_NOFOLLOW) : ::fstat(at.folder_fd, info);
}

int stat_file(const char* path, struct stat* info) {
    HeldName at;
    return find_held_name(path, at) ? stat_at(at, info) : engine_stat_call(path, info);
}

int lstat_file(const char* path, struct stat* info) {
    HeldName at;
    return find_held_name(path, at) ? stat_at(at, info) : engine_lstat_call(path, info);
}

int access_file(const char* path, int mode) {
    HeldName at;
    if (!find_held_name(path, at)) return engine_access_call(path, mode);
    if (!at.name) return ::faccessat(at.folder_fd, ".", mode, 0);
    struct stat info {};
    if (::fstatat(at.folder_fd, at.name, &info, AT_SYMLINK_NOFOLLOW) != 0) return -1;
    if (S_ISLNK(info.st_mode)) {
        errno = EACCES;
        return -1;
    }
    return mode == F_OK ? 0 : ::faccessat(at.folder_fd, at.name, mode, 0);
}

int unlink_file(const char* path) {
    HeldName at;
    if (!find_held_name(path, at)) return engine_unlink_call(path);
    if (!at.name) {
        errno = EISDIR;
        return -1;
    }
    return ::unlinkat(at.folder_fd, at.name, 0);
}

ssize_t readlink_file(const char* path, char* buffer, size_t size) {
    HeldName at;
    if (!find_held_name(path, at)) return engine_readlink_call(path, buffer, size);
    if (!at.name) {
        errno = EINVAL;
        return -1;
    }
    return ::readlinkat(at.folder_fd, at.name, buffer, size);
}

template <typename Call>
void replace(sqlite3_vfs* vfs, const char* name, Call& original, Call replacement) {
    original = reinterpret_cast<Call>(vfs->xGetSystemCall(vfs, name));
    if (original && vfs->xSetSystemCall(vfs, name, reinterpret_cast<sqlite3_syscall_ptr>(replacement)) != SQLITE_OK)
        original = nullptr;
}

void install_file_calls() {
    sqlite3_initialize();
    sqlite3_vfs* vfs = sqlite3_vfs_find("unix");
    if (!vfs || vfs->iVersion < 3 || !vfs->xSetSystemCall) return;
    replace(vfs, "open", engine_open_call, &open_file);
    replace(vfs, "stat", engine_stat_call, &stat_file);
    replace(vfs, "lstat", engine_lstat_call, &lstat_file);
    replace(vfs, "access", engine_access_call, &access_file);
    replace(vfs, "unlink", engine_unlink_call, &unlink_file);
    replace(vfs, "readlink", engine_readlink_call, &readlink_file);
}

QString what_stood(mode_t type) {
    switch (type) {
    case S_IFIFO: return QStringLiteral("roura (FIFO)");
    case S_IFLNK: return QStringLiteral("odkaz");
    case S_IFDIR: return QStringLiteral("složka");
    case S_IFSOCK: return QStringLiteral("soket");
    case S_IFCHR:
    case S_IFBLK: return QStringLiteral("zařízení");
    default: return QStringLiteral("jiný druh souboru");
    }
}

} // namespace

int open_engine_connection(const QByteArray& name, sqlite3** db, int flags) {
    static std::once_flag installed;
    std::call_once(installed, install_file_calls);
    forget_refused_file();
    return sqlite3_open_v2(name.constData(), db, flags, nullptr);
}

std::optional<StoreError> refused_file_error() {
    if (refused.path.empty()) return std::nullopt;
    const QString path = QDir::toNativeSeparators(QFile::decodeName(QByteArray::fromStdString(refused.path)));
    const QString what = what_stood(refused.type);
    forget_refused_file();
    return StoreError(StoreError::Kind::NotAFile,
                      QStringLiteral("Soubor %1 není obyčejný soubor, na jeho místě je %2: program jej neotevře. "
                                     "Odstraňte jej a akci opakujte.")
                          .arg(path, what));
}

void forget_refused_file() { refused = Refusal{}; }

} // namespace morvel::store
