#include "shared/core/folder_snapshot.h"

#include "platform/descriptor_files.h"
#include "platform/file_error.h"
#include "platform/store/held_folder.h"
#include "platform/store/table_backup.h"
#include "shared/core/work_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace morvel {

namespace {

bool is_archive(const QString& name) { return name.endsWith(QLatin1String(".zip"), Qt::CaseInsensitive); }

// The store's own files and folders (its lock, tables being built, the copies of a change under way)
// and everything inside them.
bool is_store_entry(const QString& entry) {
    const QStringList parts = entry.split(QLatin1Char('/'));
    return std::any_of(parts.begin(), parts.end(), [](const QString& part) { return store::is_store_work_file(part); });
}

bool is_folder_entry(const QString& entry) { return entry.endsWith(QLatin1Char('/')); }

QString left_out_link(const QString& entry, const QString& target) {
    return QStringLiteral("%1 (odkaz na %2)").arg(entry, QDir::toNativeSeparators(target));
}

// What the link `name` of the open folder `folder_fd` (the folder `folder_path`) names, as an
// absolute path.
QString link_target_at(int folder_fd, const QByteArray& name, const QString& folder_path) {
    return QDir::cleanPath(QDir(folder_path).absoluteFilePath(link_text_at(folder_fd, name)));
}

struct Listing {
    QStringList entries;
    QStringList links;
    QHash<QString, qint64> sizes;  // of the files
};

constexpr int kDeepestFolder = 64;

// Lists the open folder `folder_fd` (the folder `path`, its entries named from `prefix` on). Each
// sub-folder is opened through its parent without following a link: a folder a co-worker swaps for a
// link to the clerk's ~/.ssh meanwhile is listed as the link it is, never walked into.
void list_folder(int folder_fd, const QString& path, const QString& prefix, Listing& listing, int depth) {
    for (const QByteArray& file : entry_names_at(folder_fd)) {
        const QString name = QFile::decodeName(file);
        const QString entry = prefix + name;
        struct stat info {};
        if (::fstatat(folder_fd, file.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0) continue;  // gone meanwhile
        if (S_ISLNK(info.st_mode)) {
            listing.links << left_out_link(entry, link_target_at(folder_fd, file, path));
            continue;
        }
        if (is_store_entry(entry)) continue;
        if (S_ISDIR(info.st_mode)) {
            const Descriptor sub = open_folder_fd_at(folder_fd, file);
            if (!sub.valid()) {
                if (errno == ELOOP) listing.links << left_out_link(entry, link_target_at(folder_fd, file, path));
                continue;
            }
            listing.entries << entry + QLatin1Char('/');
            if (depth < kDeepestFolder) list_folder(sub.get(), path + QLatin1Char('/') + name, entry + QLatin1Char('/'), listing, depth + 1);
            continue;
        }
        // Neither a FIFO nor a device is any file of a firm's.
        if (!S_ISREG(info.st_mode) || is_archive(name) || is_firm_work_entry(entry)) continue;
        listing.entries << entry;
        listing.sizes.insert(entry, info.st_size);
    }
}

Listing list_entries(int folder_fd, const QString& folder) {
    Listing listing;
    list_folder(folder_fd, QDir::cleanPath(QFileInfo(folder).absoluteFilePath()), QString(), listing, 0);
    listing.entries.sort();
    listing.links.sort();
    return listing;
}

Descriptor open_firm_folder(const QString& folder) {
    QString fault;
    Descriptor root = open_own_folder(folder, &fault);
    if (!root.valid())
        throw FileError(fault.isEmpty() ? QStringLiteral("Složku %1 nelze otevřít.").arg(QDir::toNativeSeparators(folder)) : fault);
    return root;
}

// Makes the folder `entry` ("Mzdy/Banka/") of the copy, its parent made before it.
void make_copy_folder(int copy_fd, const QString& copy_path, const QString& entry) {
    const QString relative = entry.chopped(1);
    const qsizetype slash = relative.lastIndexOf(QLatin1Char('/'));
    const Descriptor parent = open_folder_below(copy_fd, slash < 0 ? QString() : relative.left(slash));
    if (!parent.valid() || ::mkdirat(parent.get(), QFile::encodeName(relative.mid(slash + 1)).constData(), 0700) != 0)
        throw FileError(QStringLiteral("Složku %1 nelze vytvořit.").arg(QDir::toNativeSeparators(QDir(copy_path).filePath(entry))));
}

} // namespace

QStringList backup_entries(const QString& folder, QStringList* left_out_links) {
    const Listing listing = list_entries(open_firm_folder(folder).get(), folder);
    if (left_out_links) *left_out_links = listing.links;
    return listing.entries;
}

QString left_out_links_line(const QStringList& left_out_links) {
    if (left_out_links.isEmpty()) return {};
    return QStringLiteral("Odkazy se do archivu neukládají, vynechány byly: %1.")
        .arg(left_out_links.join(QStringLiteral(", ")));
}

FolderSnapshot::FolderSnapshot(const QString& folder, const std::function<void(int)>& progress)
    : copy_(QStringLiteral(".morvel-kopie-")) {
    if (!copy_.isValid())
        throw FileError(QStringLiteral("Dočasnou složku pro kopii složky %1 nelze vytvořit: %2")
                            .arg(QDir::toNativeSeparators(folder), copy_.errorString()));
    // The folder is opened once and everything in it listed and opened below it, by descriptor.
    const Descriptor root = open_firm_folder(folder);
    Listing listing = list_entries(root.get(), folder);
    entries_ = listing.entries;
    links_ = listing.links;
    const QDir source(folder);
    const QDir copy(copy_.path());
    qint64 total = 0;
    for (const qint64 size : std::as_const(listing.sizes)) total += size;
    qint64 done = 0;
    QStringList gone;
    for (const QString& entry : std::as_const(listing.entries)) {
        if (is_folder_entry(entry)) {
            make_copy_folder(copy_.fd(), copy_.path(), entry);
            continue;
        }
        const QString from = source.filePath(entry);
        const QString to = copy.filePath(entry);
        QString fault;
        const Descriptor opened(open_regular_file_below(root.get(), entry, from, &fault));
        if (!opened.valid()) {
            const int error = errno;
            if (error == ENOENT) {  // gone since the listing
                gone << entry;
                continue;
            }
            if (error == ELOOP || error == ENOTDIR || error == EINVAL) {  // a link or a FIFO put on its way since
                gone << entry;
                links_ << left_out_link(entry, QFileInfo(from).symLinkTarget());
                continue;
            }
            throw FileError(QStringLiteral("Soubor %1 nelze zkopírovat: %2").arg(from, fault));
        }
        const qsizetype slash = entry.lastIndexOf(QLatin1Char('/'));
        const Descriptor copy_folder = open_folder_below(copy_.fd(), slash < 0 ? QString() : entry.left(slash));
        if (store::is_table_file(entry)) {
            // The engine reads the table and its journal under the folder opened here below the
            // root, and the copy is built under the copy's: never by the table's path.
            const Descriptor table_folder = open_folder_below(root.get(), slash < 0 ? QString() : entry.left(slash));
            const store::HeldFolder source_folder = store::HeldFolder::adopt(table_folder.get(), QFileInfo(from).absolutePath());
            const store::HeldFolder target_folder = store::HeldFolder::adopt(copy_folder.get(), QFileInfo(to).absolutePath());
            if (!source_folder.held() || !target_folder.held())
                throw FileError(QStringLiteral("Soubor %1 nelze zkopírovat: složka na cestě k němu je odkaz nebo zmizela.").arg(from));
            const QString name = entry.mid(slash + 1);
            store::copy_table_file({source_folder, name}, {target_folder, name});
        } else if (!copy_folder.valid() ||
                   !copy_into_new_file_at(opened.get(), copy_folder.get(), QFile::encodeName(entry.mid(slash + 1)))) {
            throw FileError(QStringLiteral("Soubor %1 nelze zkopírovat: %2").arg(from, system_reason(errno)));
        }
        done += listing.sizes.value(entry);
        if (progress && total > 0) progress(int(done * 100 / total));
    }
    for (const QString& entry : std::as_const(gone)) entries_.removeOne(entry);
    if (progress) progress(100);
}

QStringList FolderSnapshot::files() const {
    QStringList files;
    for (const QString& entry : entries_)
        if (!is_folder_entry(entry)) files << entry;
    return files;
}

} // namespace morvel
