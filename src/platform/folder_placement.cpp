#include "platform/folder_placement.h"

#include "platform/descriptor_files.h"
#include "platform/file_error.h"
#include "platform/link_safe_removal.h"
#include "platform/private_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace morvel {

namespace {

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

} // namespace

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
