#include "platform/folder_placement.h"

#include "platform/descriptor_files.h"
#include "platform/file_error.h"
#include "platform/link_safe_removal.h"
#include "platform/private_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace morvel {

namespace {

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

// A builder holds its folder shared and a sweep takes it alone, by flock, which a folder takes as
// well as a file. Where no such lock can be held, a sweep cannot tell either and keeps the folder.
bool hold_folder(int fd) { return ::flock(fd, LOCK_SH | LOCK_NB) == 0 || errno != EWOULDBLOCK; }

// `base`'s name cut before its last dot: the builder's own part goes between, so the name keeps
// its ending (".NOVA26" "-3fa9…" ".zakladani", never a name ending in a year's digits).
struct BuildingName {
    QString stem, ending;
    explicit BuildingName(const QString& name) {
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        stem = dot > 0 ? name.left(dot) : name;
        ending = dot > 0 ? name.mid(dot) : QString();
    }
    QString with(const QString& own) const { return stem + QLatin1Char('-') + own + ending; }
    bool names(const QString& entry) const {
        if (!entry.startsWith(stem + QLatin1Char('-')) || !entry.endsWith(ending)) return false;
        const QString own = entry.mid(stem.size() + 1, entry.size() - stem.size() - 1 - ending.size());
        static const QRegularExpression hex(QStringLiteral("^[0-9a-f]+$"));
        return hex.match(own).hasMatch();
    }
};

} // namespace

HeldBuildingFolder::HeldBuildingFolder(const QString& base) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        const QString path = QDir(QFileInfo(base).absolutePath())
                                 .filePath(BuildingName(QFileInfo(base).fileName())
                                               .with(QString::number(QRandomGenerator::global()->generate64(), 16)));
        const QByteArray name = QFile::encodeName(path);
        if (::mkdir(name.constData(), 0700) != 0) {
            if (errno == EEXIST) continue;
            break;
        }
        Descriptor fd = open_folder_fd(path);
        // Taken by a sweep in the moment before the hold: built under another name.
        if (!fd.valid() || !hold_folder(fd.get()) || !name_stands_for(name, fd.get())) continue;
        // The sharing's modes; a group's folder keeps the group it took from the data root.
        struct stat made {};
        if (::fstat(fd.get(), &made) != 0 || ::fchmod(fd.get(), mode_t(private_folder_mode()) | (made.st_mode & S_ISGID)) != 0)
            break;
        path_ = path;
        fd_ = fd.release();
        return;
    }
    throw FileError(QStringLiteral("Složku %1 nelze vytvořit.").arg(native(base)));
}

HeldBuildingFolder::~HeldBuildingFolder() {
    if (fd_ >= 0) ::close(fd_);
}

void remove_unheld_building_folders(const QString& base) {
    const QFileInfo info(base);
    const BuildingName building(info.fileName());
    const QDir parent(info.absolutePath());
    for (const QString& entry : parent.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (entry != info.fileName() && !building.names(entry)) continue;
        const QString path = parent.filePath(entry);
        if (is_link(path)) {
            remove_own_entry(path);
            continue;
        }
        // Held by its builder, or no telling: kept. Taken alone, it stays this sweep's until it is gone.
        const Descriptor fd = open_folder_fd(path);
        if (fd.valid() && ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0 && name_stands_for(QFile::encodeName(path), fd.get()))
            remove_own_entry(path);
    }
}

void make_building_folder(const QString& path) {
    if (!remove_own_entry(path) || !make_private_folder(path))
        throw FileError(QStringLiteral("Složku %1 nelze vytvořit.").arg(native(path)));
}

void place_built_folder(const QString& built, const QString& target, LinkAtTarget link, FolderAtTarget folder) {
    const QByteArray from = QFile::encodeName(built), to = QFile::encodeName(target);
    const bool linked = is_link(target);
    if (linked && (link == LinkAtTarget::Refuse || folder == FolderAtTarget::Keep))
        throw FileError(link_refusal(target) + QStringLiteral(" Nic se nenahradilo."));
    const QDir existing(target);
    if (folder == FolderAtTarget::Keep) {
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) != 0)
            throw FileError(QStringLiteral("Složku %1 nelze vytvořit: %2").arg(native(target), QString::fromLocal8Bit(std::strerror(errno))));
    } else if (!linked && (!existing.exists() || existing.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot |
                                                           QDir::Hidden | QDir::System))) {
        if (std::rename(from.constData(), to.constData()) != 0)
            throw FileError(QStringLiteral("Složku %1 nelze vytvořit: %2").arg(native(target), QString::fromLocal8Bit(std::strerror(errno))));
    } else if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) != 0) {
        throw FileError(QStringLiteral("Složku %1 nelze nahradit: %2").arg(native(target), QString::fromLocal8Bit(std::strerror(errno))));
    }
    sync_folder_of(target);
    // What now lies at the building name may be a link swapped in at the last moment: it goes as one.
    remove_own_entry(built);
}

} // namespace morvel
