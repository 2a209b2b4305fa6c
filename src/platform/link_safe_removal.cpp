#include "platform/link_safe_removal.h"

#include "platform/descriptor_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace morvel {

namespace {

bool gone(int rc) {
    return rc == 0 || errno == ENOENT;
}

// Empties the open folder `folder_fd` (taken over and closed). Each entry is looked at without
// following it and each sub-folder opened through its parent's descriptor, so no link, even one
// swapped in meanwhile, leads out of the folder.
bool remove_contents(int folder_fd) {
    DIR* folder = ::fdopendir(folder_fd);
    if (!folder) {
        ::close(folder_fd);
        return false;
    }
    ::rewinddir(folder);  // a copy of a held descriptor shares its place in the listing
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(folder))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
    const int fd = ::dirfd(folder);
    bool removed = true;
    for (const std::string& name : names) {
        struct stat st {};
        if (::fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            removed = removed && errno == ENOENT;
            continue;
        }
        if (!S_ISDIR(st.st_mode)) {
            removed = gone(::unlinkat(fd, name.c_str(), 0)) && removed;
            continue;
        }
        const int sub = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (sub < 0) {
            // Replaced by a link or a file since it was looked at: that goes as it is.
            removed = (errno == ENOENT ||
                       ((errno == ELOOP || errno == ENOTDIR) && gone(::unlinkat(fd, name.c_str(), 0)))) &&
                      removed;
            continue;
        }
        removed = remove_contents(sub) && removed;
        removed = gone(::unlinkat(fd, name.c_str(), AT_REMOVEDIR)) && removed;
    }
    ::closedir(folder);
    return removed;
}

} // namespace

bool is_link(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool remove_own_entry(const QString& path) {
    if (path.isEmpty()) return false;
    return remove_own_entry_at(AT_FDCWD, QFile::encodeName(path));
}

bool remove_own_entry_at(int folder_fd, const QByteArray& name) {
    struct stat st {};
    if (::fstatat(folder_fd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
    if (!S_ISDIR(st.st_mode)) return gone(::unlinkat(folder_fd, name.constData(), 0));
    const int fd = ::openat(folder_fd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ||
               ((errno == ELOOP || errno == ENOTDIR) && gone(::unlinkat(folder_fd, name.constData(), 0)));
    const bool emptied = remove_contents(fd);
    return gone(::unlinkat(folder_fd, name.constData(), AT_REMOVEDIR)) && emptied;
}

bool remove_held_folder(int parent_fd, const QByteArray& name, int held_fd) {
    const int walked = ::fcntl(held_fd, F_DUPFD_CLOEXEC, 0);
    if (walked < 0) return false;
    const bool emptied = remove_contents(walked);
    if (!name_stands_for_at(parent_fd, name, held_fd)) return emptied;
    return gone(::unlinkat(parent_fd, name.constData(), AT_REMOVEDIR)) && emptied;
}

QString link_refusal(const QString& path) {
    if (!is_link(path)) return {};
    return QStringLiteral("Složka %1 je odkaz na %2.")
        .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(QFileInfo(path).symLinkTarget()));
}

} // namespace morvel
