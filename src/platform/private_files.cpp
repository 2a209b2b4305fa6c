#include "platform/private_files.h"

#include "platform/descriptor_files.h"
#include "platform/file_error.h"
#include "platform/link_safe_removal.h"

#include <QDir>
#include <QFileInfo>

#include <atomic>
#include <cstring>

#include <dirent.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace morvel {

namespace {
std::atomic<DataSharing> g_sharing{DataSharing::Owner};

constexpr QFileDevice::Permissions kOwnerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kGroupFile = QFileDevice::ReadGroup | QFileDevice::WriteGroup;
} // namespace

void set_data_sharing(DataSharing sharing) { g_sharing = sharing; }
DataSharing data_sharing() { return g_sharing; }

QFileDevice::Permissions private_file_permissions() {
    return data_sharing() == DataSharing::Group ? kOwnerFile | kGroupFile : kOwnerFile;
}

int private_file_mode() { return data_sharing() == DataSharing::Group ? 0660 : 0600; }
int private_folder_mode() { return data_sharing() == DataSharing::Group ? 0770 : 0700; }

namespace {

// Whether a link stands at `path` that another user than this one and the system made.
bool another_users_link(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISLNK(info.st_mode) &&
           info.st_uid != ::getuid() && info.st_uid != 0;
}

QString link_fault(const QString& folder, const QString& link) {
    if (link == folder) return link_refusal(link);
    return QStringLiteral("Složku %1 nelze vytvořit: %2 je odkaz jiného uživatele na %3.")
        .arg(QDir::toNativeSeparators(folder), QDir::toNativeSeparators(link),
             QDir::toNativeSeparators(QFileInfo(link).symLinkTarget()));
}

// A link at the folder's own name, whoever made it; on the way to it only another user's: the
// owner's own links (a data root moved to another disk) and the system's are the owner's choice.
QString planted_link(const QString& absolute) {
    if (is_link(absolute)) return link_fault(absolute, absolute);
    for (QString folder = QFileInfo(absolute).path();; folder = QFileInfo(folder).path()) {
        if (another_users_link(folder)) return link_fault(absolute, folder);
        if (QFileInfo(folder).path() == folder) return {};
    }
}

} // namespace

bool make_folder_private(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::lstat(name.constData(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
    return ::chmod(name.constData(), mode_t(private_folder_mode()) | (info.st_mode & S_ISGID)) == 0;
}

bool make_private_folder(const QString& path, QString* fault) {
    const auto refuse = [&](const QString& text) {
        if (fault) *fault = text;
        return false;
    };
    const QString cannot = QStringLiteral("Složku %1 nelze vytvořit.").arg(QDir::toNativeSeparators(path));
    if (path.isEmpty()) return refuse(cannot);
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (const QString link = planted_link(absolute); !link.isEmpty()) return refuse(link);
    if (QFileInfo(absolute).isDir()) return true;
    // The missing folders from the outermost in, so each one is private before anything goes into it.
    QStringList missing;
    for (QString folder = absolute; !QFileInfo::exists(folder);) {
        missing.prepend(folder);
        const QString parent = QFileInfo(folder).path();
        if (parent == folder) break;
        folder = parent;
    }
    for (const QString& folder : missing) {
        if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0) {
            // Made meanwhile by another program, or a link found there (planted, or one that names nothing).
            if (is_link(folder)) return refuse(link_fault(folder, folder));
            if (!QFileInfo(folder).isDir()) return refuse(cannot);
            continue;
        }
        if (!make_folder_private(folder)) return refuse(cannot);
    }
    return QFileInfo(absolute).isDir() || refuse(cannot);
}

Descriptor make_private_folder_at(int parent_fd, const QByteArray& name) {
    const bool made = ::mkdirat(parent_fd, name.constData(), 0700) == 0;
    if (!made && errno != EEXIST) return {};
    Descriptor folder = open_folder_fd_at(parent_fd, name);
    struct stat info {};
    if (made && folder.valid() && ::fstat(folder.get(), &info) == 0)
        (void)::fchmod(folder.get(), mode_t(private_folder_mode()) | (info.st_mode & S_ISGID));
    return folder;
}

void require_private_folder(const QString& path) {
    QString fault;
    if (!make_private_folder(path, &fault)) throw FileError(fault);
}

bool make_file_private(const QString& path) {
    return QFile::setPermissions(path, private_file_permissions());
}

bool make_file_private(QFileDevice& file) {
    return file.setPermissions(private_file_permissions());
}

namespace {

// Only takes bits away: what reaches further than the sharing allows goes, nothing is added (an
// owner's file kept from the group stays so; an older firm's 0644 file becomes 0640 with the
// group). A file of several names may be another one's elsewhere and is left as it is.
bool narrow_open_entry(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || info.st_uid != ::geteuid()) return false;
    const bool folder = S_ISDIR(info.st_mode);
    if (!folder && (!S_ISREG(info.st_mode) || info.st_nlink > 1)) return false;
    // The sticky bit only narrows who may remove what lies in a folder (the invoice lock's).
    const mode_t wanted = mode_t(folder ? private_folder_mode() | S_ISGID | S_ISVTX : private_file_mode());
    const mode_t now = info.st_mode & 07777;
    return (now & wanted) != now && ::fchmod(fd, now & wanted) == 0;
}

constexpr int kDeepestFolder = 64;

// Walks the open folder by descriptor: each entry opened through its folder's descriptor without
// following a link, so a link swapped in for a folder or a file meanwhile leads nowhere.
int narrow_folder_contents(int folder_fd, int depth) {
    const int walked = ::dup(folder_fd);
    DIR* folder = walked < 0 ? nullptr : ::fdopendir(walked);
    if (!folder) {
        if (walked >= 0) ::close(walked);
        return 0;
    }
    int narrowed = 0;
    ::rewinddir(folder);  // a copy of the descriptor shares its place in the listing
    while (const dirent* entry = ::readdir(folder)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        if (entry->d_type == DT_LNK) continue;
        const Descriptor opened(::openat(folder_fd, entry->d_name,
                                         O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (!opened.valid()) continue;
        if (narrow_open_entry(opened.get())) ++narrowed;
        struct stat info {};
        if (depth < kDeepestFolder && ::fstat(opened.get(), &info) == 0 && S_ISDIR(info.st_mode))
            narrowed += narrow_folder_contents(opened.get(), depth + 1);
    }
    ::closedir(folder);
    return narrowed;
}

} // namespace

int make_tree_private(int folder_fd) {
    if (folder_fd < 0) return 0;
    return (narrow_open_entry(folder_fd) ? 1 : 0) + narrow_folder_contents(folder_fd, 0);
}

int make_tree_private(const QString& folder) {
    return make_tree_private(open_folder_fd(folder).get());
}

bool copy_file_private(const QString& from, const QString& to) {
    if (!QFile::copy(from, to)) return false;
    if (make_file_private(to)) return true;
    QFile::remove(to);
    return false;
}

bool open_private_for_writing(QFileDevice& file) {
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (make_file_private(file)) return true;
    file.close();
    return false;
}

int open_private_lock_file(const QByteArray& path) { return open_private_lock_file_at(AT_FDCWD, path); }

int open_private_lock_file_at(int folder_fd, const QByteArray& name) {
    // O_NOFOLLOW: a link planted at the lock's name would have its target opened and its modes changed.
    const int fd = ::openat(folder_fd, name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK,
                            mode_t(private_file_mode()));
    // The umask may have narrowed a group's bits; a lock file of another user keeps its own.
    if (fd >= 0) {
        const int error = errno;
        (void)::fchmod(fd, mode_t(private_file_mode()));
        errno = error;
    }
    return fd;
}

void apply_private_umask() {
    ::umask(data_sharing() == DataSharing::Group ? 007 : 077);
}

} // namespace morvel
