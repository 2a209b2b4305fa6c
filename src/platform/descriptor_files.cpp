#include "platform/descriptor_files.h"

#include "platform/file_error.h"
#include "platform/link_safe_removal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace morvel {

void Descriptor::reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
}

QString system_reason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

Descriptor open_folder_fd(const QString& path) {
    return Descriptor(::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

Descriptor open_folder_fd_at(int folder_fd, const QByteArray& name) {
    return Descriptor(::openat(folder_fd, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

namespace {

// What a link of this user's at `path` names, opened with `flags` (the link itself looked at once,
// so that another link swapped in meanwhile is not the one followed); `target` gets its text.
// Invalid for another user's link, or when nothing of this user's is there.
Descriptor open_own_link_target(const QString& path, int flags, QString* target) {
    Descriptor link(::open(QFile::encodeName(path).constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat link_info {};
    if (!link.valid() || ::fstat(link.get(), &link_info) != 0 || !S_ISLNK(link_info.st_mode)) return {};
    char text[PATH_MAX];
    const ssize_t length = ::readlinkat(link.get(), "", text, sizeof text - 1);
    if (length <= 0) return {};
    text[length] = '\0';
    if (target) *target = QFile::decodeName(QByteArray(text, int(length)));
    if (link_info.st_uid != ::geteuid()) return {};
    const Descriptor parent(::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                                   O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    Descriptor opened(::openat(parent.get(), text, flags | O_CLOEXEC));
    struct stat info {};
    if (opened.valid() && ::fstat(opened.get(), &info) == 0 && info.st_uid == ::geteuid()) return opened;
    return {};
}

} // namespace

Descriptor open_own_folder(const QString& path, QString* fault) {
    Descriptor folder = open_folder_fd(path);
    if (folder.valid() || (errno != ELOOP && errno != ENOTDIR)) return folder;
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISLNK(info.st_mode)) {
        errno = ENOTDIR;  // a file at the folder's name
        return {};
    }
    QString target;
    Descriptor opened = open_own_link_target(path, O_RDONLY | O_DIRECTORY, &target);
    if (opened.valid()) return opened;
    if (fault)
        *fault = QStringLiteral("Složka %1 je odkaz na %2. Z odkazu se otevře jen složka, jejíž odkaz i cíl "
                                "patří vám; tento odkaz nebo jeho cíl patří jinému uživateli, proto z něj nic "
                                "neotevřu. Vraťte složku na její místo nebo odkaz odstraňte.")
                     .arg(QDir::toNativeSeparators(path),
                          QDir::toNativeSeparators(target.isEmpty() ? QStringLiteral("?") : target));
    errno = ELOOP;
    return {};
}

RegularFileRead read_regular_file_at(int folder_fd, const QByteArray& name, const QString& shown_path,
                                     qint64 max_bytes) {
    RegularFileRead result;
    const QString shown = QDir::toNativeSeparators(shown_path);
    QString fault;
    const int fd = open_regular_file_at(folder_fd, name, shown_path, &fault);
    if (fd < 0) {
        result.missing = fault.isEmpty();
        result.fault = fault;
        return result;
    }
    const Descriptor file(fd);
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_size > max_bytes) {
        result.fault = QStringLiteral("Soubor %1 je příliš velký (%2 bajtů, nejvýše %3); nečetl jsem jej.")
                           .arg(shown)
                           .arg(qint64(info.st_size))
                           .arg(max_bytes);
        return result;
    }
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            result.fault = QStringLiteral("Soubor %1 nelze přečíst: %2").arg(shown, system_reason(errno));
            return result;
        }
        if (got == 0) break;
        result.bytes.append(buffer, got);
        if (result.bytes.size() > max_bytes) {  // grew while it was read
            result.bytes.clear();
            result.fault = QStringLiteral("Soubor %1 je příliš velký (nejvýše %2 bajtů); nečetl jsem jej.")
                               .arg(shown)
                               .arg(max_bytes);
            return result;
        }
    }
    return result;
}

RegularFileRead read_regular_file(const QString& path, qint64 max_bytes) {
    return read_regular_file_at(AT_FDCWD, QFile::encodeName(path), path, max_bytes);
}

QByteArray regular_file_bytes(const QString& path, qint64 max_bytes) {
    if (path.isEmpty()) return {};
    RegularFileRead read = read_regular_file(path, max_bytes);
    if (!read.fault.isEmpty()) throw FileError(read.fault);
    return std::move(read.bytes);
}

RegularFileRead read_settings_file(const QString& path, qint64 max_bytes) {
    RegularFileRead read = read_regular_file(path, max_bytes);
    if (read.read() || read.missing || !is_link(path)) return read;
    // A link that names nothing holds no settings; what is written replaces the link.
    struct stat target {};
    if (::stat(QFile::encodeName(path).constData(), &target) != 0 && errno == ENOENT) return RegularFileRead{{}, true, {}};
    Descriptor own = open_own_link_target(path, O_RDONLY | O_NONBLOCK | O_NOCTTY, nullptr);
    if (!own.valid()) return read;
    return read_regular_file_at(own.get(), QByteArray(), path, max_bytes);
}

int open_regular_file_at(int folder_fd, const QByteArray& name, const QString& shown_path, QString* fault) {
    const QString shown = QDir::toNativeSeparators(shown_path);
    // O_NONBLOCK: a FIFO at the name opens at once instead of waiting for a writer, and is refused.
    // No name: the open file `folder_fd` itself, read through a descriptor of its own.
    const int fd = name.isEmpty() ? ::fcntl(folder_fd, F_DUPFD_CLOEXEC, 0)
                                  : ::openat(folder_fd, name.constData(),
                                             O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (fault && error == ELOOP) *fault = QStringLiteral("Soubor %1 je odkaz; nečetl jsem jej.").arg(shown);
        else if (fault && error != ENOENT)
            *fault = QStringLiteral("Soubor %1 nelze otevřít: %2").arg(shown, system_reason(error));
        errno = error;
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        if (fault) *fault = QStringLiteral("Soubor %1 není obyčejný soubor; nečetl jsem jej.").arg(shown);
        errno = EINVAL;
        return -1;
    }
    // Reads wait for the disk again, as a regular file's do.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

QString link_text_at(int folder_fd, const QByteArray& name) {
    char text[PATH_MAX];
    const ssize_t length = ::readlinkat(folder_fd, name.constData(), text, sizeof text - 1);
    return length > 0 ? QFile::decodeName(QByteArray(text, int(length))) : QStringLiteral("?");
}

QList<QByteArray> entry_names_at(int folder_fd) {
    QList<QByteArray> names;
    const int walked = ::fcntl(folder_fd, F_DUPFD_CLOEXEC, 0);
    DIR* folder = walked < 0 ? nullptr : ::fdopendir(walked);
    if (!folder) {
        if (walked >= 0) ::close(walked);
        return names;
    }
    ::rewinddir(folder);  // a copy of the descriptor shares its place in the listing
    while (const dirent* entry = ::readdir(folder))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) names << QByteArray(entry->d_name);
    ::closedir(folder);
    return names;
}

Descriptor open_folder_below(int root_fd, const QString& relative) {
    Descriptor folder(::fcntl(root_fd, F_DUPFD_CLOEXEC, 0));
    for (const QString& part : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (!folder.valid()) break;
        folder = open_folder_fd_at(folder.get(), QFile::encodeName(part));
    }
    return folder;
}

int open_regular_file_below(int root_fd, const QString& relative, const QString& shown_path, QString* fault) {
    const qsizetype slash = relative.lastIndexOf(QLatin1Char('/'));
    const QString file = relative.mid(slash + 1);
    if (file.isEmpty()) {
        if (fault) *fault = QStringLiteral("Soubor %1 nelze otevřít.").arg(QDir::toNativeSeparators(shown_path));
        return -1;
    }
    const Descriptor folder = open_folder_below(root_fd, slash < 0 ? QString() : relative.left(slash));
    if (!folder.valid()) {
        if (fault)
            *fault = QStringLiteral("Soubor %1 nelze otevřít: složka na cestě k němu je odkaz nebo zmizela.")
                         .arg(QDir::toNativeSeparators(shown_path));
        return -1;
    }
    return open_regular_file_at(folder.get(), QFile::encodeName(file), shown_path, fault);
}

bool copy_between_files(int from_fd, int to_fd) {
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(from_fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(to_fd, buffer + done, size_t(got - done));
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) return false;
            done += put;
        }
    }
}

bool copy_into_new_file(int from_fd, const QString& to) { return copy_into_new_file_at(from_fd, AT_FDCWD, QFile::encodeName(to)); }

bool copy_into_new_file_at(int from_fd, int folder_fd, const QByteArray& name) {
    const Descriptor out(::openat(folder_fd, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    return out.valid() && copy_between_files(from_fd, out.get());
}

bool copy_into_made_file(int from_fd, const QString& to) {
    const Descriptor out(::open(QFile::encodeName(to).constData(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC));
    return out.valid() && copy_between_files(from_fd, out.get());
}

Descriptor create_new_file_at(int folder_fd, const QByteArray& name, mode_t mode) {
    Descriptor fd(::openat(folder_fd, name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (fd.valid() && ::fchmod(fd.get(), mode) != 0) {
        const int error = errno;
        ::unlinkat(folder_fd, name.constData(), 0);
        errno = error;
        return {};
    }
    return fd;
}

bool name_stands_for(const QByteArray& path, int fd) { return name_stands_for_at(AT_FDCWD, path, fd); }

bool name_stands_for_at(int folder_fd, const QByteArray& name, int fd) {
    struct stat at_name {};
    struct stat open {};
    return ::fstatat(folder_fd, name.constData(), &at_name, AT_SYMLINK_NOFOLLOW) == 0 && ::fstat(fd, &open) == 0 &&
           at_name.st_dev == open.st_dev && at_name.st_ino == open.st_ino;
}

bool write_all(int fd, const QByteArray& bytes) {
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t put = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        done += put;
    }
    return ::fsync(fd) == 0;
}

void sync_folder_of(const QString& path) {
    const Descriptor folder(::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                                   O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.valid()) ::fsync(folder.get());
}

QString real_folder_path(const QString& file) {
    const QFileInfo info(file);
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return folder.isEmpty() ? file : folder + QLatin1Char('/') + info.fileName();
}

} // namespace morvel
