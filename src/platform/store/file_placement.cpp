#include "platform/store/file_placement.h"

#include "platform/descriptor_files.h"
#include "platform/private_files.h"
#include "platform/store/building_file.h"
#include "platform/store/file_connection.h"
#include "platform/store/held_folder.h"
#include "platform/store/store_leftovers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace morvel::store {

namespace {

// Through a descriptor that refuses a link: a link planted at the building name never has the
// table's modes put on a file of the user's it points to.
int narrow_and_sync_at(int folder_fd, const QByteArray& name) {
    const Descriptor fd(::openat(folder_fd, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!fd.valid()) return errno;
    return ::fchmod(fd.get(), mode_t(private_file_mode())) == 0 && ::fsync(fd.get()) == 0 ? 0 : errno;
}

Descriptor open_folder_of(const QString& path) {
    return Descriptor(::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

} // namespace

FileIdentity identity_of(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) return {};
    return {static_cast<quint64>(info.st_dev), static_cast<quint64>(info.st_ino)};
}

QString building_table_name() { return kNewTablePrefix + QString::number(QRandomGenerator::global()->generate64(), 16); }



int rename_table_into_place(int from_fd, const QByteArray& from, int folder_fd, const QByteArray& to, TableRename how) {
    // Whoever places a table holds it: a journal at its name is a dead writer's, which the engine
    // would take for the new table's and play back into it at the next opening. Its removal
    // reaches the disk before the rename, so that no power loss keeps the one without the other.
    const QByteArray journal = to + QByteArrayLiteral("-journal");
    if (::unlinkat(folder_fd, journal.constData(), 0) == 0) {
        if (::fsync(folder_fd) != 0) return errno;
    } else if (errno != ENOENT) {
        return errno;
    }
    if (how == TableRename::Over) return ::renameat(from_fd, from.constData(), folder_fd, to.constData()) == 0 ? 0 : errno;
    if (::renameat2(from_fd, from.constData(), folder_fd, to.constData(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without that flag: a hard link refuses an existing name just as well.
    if (::linkat(from_fd, from.constData(), folder_fd, to.constData(), 0) != 0) return errno;
    ::unlinkat(from_fd, from.constData(), 0);
    return 0;
}

namespace {

// `hold`, when given, is let go only once the file stands at its name; no connection of this
// program reaches the new table before that, so closing the hold's descriptor ends none of its locks.
int place_file_at(int folder_fd, const QByteArray& built, int target_folder_fd, const QByteArray& target,
                  const PlaceOver& over, BuildingFile* hold) {
    struct stat at_target {};
    const FileIdentity standing =
        ::fstatat(target_folder_fd, target.constData(), &at_target, AT_SYMLINK_NOFOLLOW) == 0
            ? FileIdentity{static_cast<quint64>(at_target.st_dev), static_cast<quint64>(at_target.st_ino)}
            : FileIdentity{};
    const bool replaces = over.what == PlaceOver::What::Anything ||
                          (over.what == PlaceOver::What::ThatFile && standing == over.file);
    // Another program's table is left alone with its journal: that journal may be the one
    // thing that rolls back a transaction its killed writer left half written.
    if (!replaces && standing != FileIdentity{}) return EEXIST;
    const int error = rename_table_into_place(folder_fd, built, target_folder_fd, target,
                                              replaces ? TableRename::Over : TableRename::NotOver);
    if (hold) hold->release();
    if (error == 0) ::fsync(target_folder_fd);
    return error;
}

void remove_built_at(int folder_fd, const QByteArray& name) {
    ::unlinkat(folder_fd, name.constData(), 0);
    ::unlinkat(folder_fd, (name + QByteArrayLiteral("-journal")).constData(), 0);
}

int folder_missing_error(const QString& folder) { return QFileInfo(folder).isDir() ? EACCES : ENOENT; }

} // namespace

int place_built_file(const QString& built, const QString& target, const PlaceOver& over) {
    // A file another connection made (a work table renamed in) has the umask's modes, not the table's.
    if (const int error = narrow_and_sync_at(AT_FDCWD, QFile::encodeName(built))) return error;
    const Descriptor from_folder = open_folder_of(built), to_folder = open_folder_of(target);
    if (!from_folder.valid() || !to_folder.valid()) return errno;
    return place_file_at(from_folder.get(), QFile::encodeName(QFileInfo(built).fileName()), to_folder.get(),
                         QFile::encodeName(QFileInfo(target).fileName()), over, nullptr);
}

int place_built_file(const HeldFolder& folder, const QString& built, const QString& target, const PlaceOver& over) {
    if (!folder.held()) return ENOENT;
    const QByteArray from = QFile::encodeName(built);
    if (const int error = narrow_and_sync_at(folder.fd(), from)) return error;
    return place_file_at(folder.fd(), from, folder.fd(), QFile::encodeName(target), over, nullptr);
}

int build_table_file(const HeldFolder& folder, const QString& target, const PlaceOver& over, int busy_ms,
                     const std::function<void(FileConnection& file, const QString& built)>& build) {
    for (int attempt = 1;; ++attempt) {
        BuildingFile building(folder);
        if (building.path().isEmpty()) return building.error();
        int placed = 0;
        try {
            {
                FileConnection file(folder, QFile::decodeName(building.name()), FileConnection::Open::Create, busy_ms);
                build(file, building.path());
            }
            placed = building.narrowAndSync();
            if (placed == 0)
                placed = place_file_at(folder.fd(), building.name(), folder.fd(), QFile::encodeName(target), over, &building);
        } catch (...) {
            remove_built_at(folder.fd(), building.name());
            throw;
        }
        if (placed == 0) return 0;
        remove_built_at(folder.fd(), building.name());
        // Something else took the file from under its name (never a sweep of the suite's, which keeps a held file).
        if (placed != ENOENT || attempt >= 3) return placed;
    }
}

int build_table_file(const QString& target, const PlaceOver& over, int busy_ms,
                     const std::function<void(FileConnection& file, const QString& built)>& build) {
    const QString folder = QFileInfo(target).absolutePath();
    const HeldFolder held = HeldFolder::open(folder);
    if (!held.held()) return folder_missing_error(folder);
    return build_table_file(held, QFileInfo(target).fileName(), over, busy_ms, build);
}

} // namespace morvel::store
