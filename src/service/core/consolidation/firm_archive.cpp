#include "service/core/consolidation/firm_archive.h"

#include "ledger/core/firm/firm_setup.h"
#include "platform/code_page.h"
#include "platform/descriptor_files.h"
#include "platform/file_error.h"
#include "platform/grouped_number.h"
#include "platform/ini_file.h"
#include "platform/link_safe_removal.h"
#include "platform/path_resolver.h"
#include "platform/private_files.h"
#include "platform/store/database.h"
#include "platform/store/file_placement.h"
#include "platform/store/table_backup.h"
#include "platform/zip_reader.h"
#include "platform/zip_writer.h"
#include "shared/core/folder_snapshot.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <map>
#include <memory>
#include <vector>

namespace morvel::service {

const QStringList& exchanged_module_folders() {
    static const QStringList folders{"Ucet", "Mzdy", "Vuradur", "Inv_maj", "Zudodo", "Zodoziv"};
    return folders;
}

namespace {

const QByteArray kUnpackingFolder = QByteArrayLiteral(".morvel-rozbaleni");

// The unpacking folder is the clerk's alone, in group mode too: a co-worker who could write into it
// could swap the temporary folder inside for one holding links. One another user made (0777, to
// take the unpacking over) is refused, never used.
Descriptor own_unpacking_folder(int parent_fd, const QString& parent) {
    const QString shown = QDir::toNativeSeparators(QDir(parent).filePath(QFile::decodeName(kUnpackingFolder)));
    if (::mkdirat(parent_fd, kUnpackingFolder.constData(), 0700) != 0 && errno != EEXIST)
        throw FileError(QStringLiteral("Složku %1 nelze vytvořit.").arg(shown));
    Descriptor opened = open_folder_fd_at(parent_fd, kUnpackingFolder);
    struct stat info {};
    if (!opened.valid() || ::fstat(opened.get(), &info) != 0 || info.st_uid != ::geteuid())
        throw FileError(QStringLiteral("Složka %1 není vaše (založil ji jiný uživatel, nebo je to odkaz); rozbalovat do "
                                       "ní nelze. Nechte ji odstranit a akci opakujte.")
                            .arg(shown));
    if ((info.st_mode & 077) != 0 && ::fchmod(opened.get(), 0700) != 0)
        throw FileError(QStringLiteral("Složku %1 nelze uzavřít jiným uživatelům.").arg(shown));
    return opened;
}

// A fresh folder of the unpacking folder for one archive, removed with the object through the
// folder's descriptor.
class UnpackingStage {
public:
    UnpackingStage(int unpacking_fd, const QString& unpacking) : parent_(unpacking_fd) {
        for (int attempt = 0; !fd_.valid() && attempt < 16; ++attempt) {
            name_ = QByteArray::number(QRandomGenerator::global()->generate64(), 16);
            if (::mkdirat(parent_, name_.constData(), 0700) == 0) fd_ = open_folder_fd_at(parent_, name_);
            else if (errno != EEXIST) break;
        }
        if (!fd_.valid()) throw FileError(QStringLiteral("Ve složce %1 nelze rozbalovat.").arg(QDir::toNativeSeparators(unpacking)));
        path_ = QDir(unpacking).filePath(QFile::decodeName(name_));
    }
    ~UnpackingStage() {
        fd_.reset();
        remove_own_entry_at(parent_, name_);
    }
    UnpackingStage(const UnpackingStage&) = delete;
    UnpackingStage& operator=(const UnpackingStage&) = delete;
    int fd() const { return fd_.get(); }
    QString path() const { return path_; }

private:
    int parent_;
    QByteArray name_;
    QString path_;
    Descriptor fd_;
};

// The folders of an unpacking, each opened once: the target's below the target folder (an
// existing one found in any letter case, a missing one made private), the staging folder's below
// it. No folder on the way is ever a link: a co-worker who exchanges one for a link to a private
// folder of the clerk's gets a refusal, never a file of the archive in there.
class HeldFolders {
public:
    HeldFolders(int root_fd, const QString& root, bool match_case)
        : root_fd_(root_fd), root_(root), match_case_(match_case) {}

    // The folder `relative` ("Ucet/Doklady"; "" for the root itself); throws FileError naming it.
    int folder(const QString& relative) {
        if (relative.isEmpty()) return root_fd_;
        const QString key = match_case_ ? relative.toLower() : relative;
        if (const auto found = held_.find(key); found != held_.end()) return found->second.get();
        const qsizetype slash = relative.lastIndexOf(u'/');
        const int parent = folder(slash < 0 ? QString() : relative.left(slash));
        const QString name = relative.mid(slash + 1);
        QByteArray real = match_case_ ? find_entry_at(parent, name) : QByteArray();
        if (real.isEmpty()) real = QFile::encodeName(name);
        Descriptor made = make_private_folder_at(parent, real);
        if (!made.valid()) {
            const QString shown = QDir::toNativeSeparators(QDir(root_).filePath(relative));
            if (errno == ELOOP || errno == ENOTDIR)
                throw FileError(QStringLiteral("Na místě složky %1 je odkaz nebo soubor; nic se do ní nerozbalí.").arg(shown));
            throw FileError(QStringLiteral("Složku %1 nelze vytvořit: %2").arg(shown, system_reason(errno)));
        }
        return held_.emplace(key, std::move(made)).first->second.get();
    }

private:
    int root_fd_;
    QString root_;
    bool match_case_;
    std::map<QString, Descriptor> held_;
};

QString folder_of(const QString& relative) {
    const qsizetype slash = relative.lastIndexOf(u'/');
    return slash < 0 ? QString() : relative.left(slash);
}

QString file_of(const QString& relative) { return relative.mid(relative.lastIndexOf(u'/') + 1); }

} // namespace

QStringList pack_firm_archive(const QString& firm_folder, const QStringList& module_folders,
                              const QString& archive) {
    const QString archive_folder = QFileInfo(archive).absolutePath();
    if (!QFileInfo(archive_folder).isDir())
        throw FileError(QStringLiteral("Složka pro dočasné soubory %1 neexistuje.").arg(archive_folder));
    ZipWriter zip(archive);
    zip.set_comment(to_code_page(QDateTime::currentDateTime().toString(QStringLiteral("d.M.yyyy H:mm:ss")),
                                 CodePage::Windows1250));
    // The copies must live until the archive is written: it reads its files when committed.
    std::vector<std::unique_ptr<FolderSnapshot>> copies;
    QStringList left_out;
    for (const QString& module : module_folders) {
        const QString folder = find_entry(firm_folder, module);
        if (folder.isEmpty() || !QFileInfo(folder).isDir())
            throw FileError(QStringLiteral("Složka %1/%2 neexistuje.").arg(firm_folder, module));
        const QString stored = QFileInfo(folder).fileName();
        copies.push_back(std::make_unique<FolderSnapshot>(folder));
        for (const QString& link : copies.back()->left_out_links())
            left_out << stored + u'/' + link;
        zip.add_folder(stored + u'/');
        for (const QString& relative : copies.back()->entries()) {
            if (relative.endsWith(u'/'))
                zip.add_folder(stored + u'/' + relative);
            else
                zip.add_file(copies.back()->fd(), relative, stored + u'/' + relative);
        }
    }
    zip.commit(ZipWriter::Existing::Replace);
    return left_out;
}

QString refused_archive_entry(const QString& name, bool symlink) {
    const QString path = QString(name).replace(u'\\', u'/');
    if (symlink) return QStringLiteral("odkaz");
    if (path.startsWith(u'/')) return QStringLiteral("absolutní cesta");
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    if (drive.match(path).hasMatch()) return QStringLiteral("písmeno jednotky");
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    for (const QString& part : parts)
        if (part == QLatin1String("..") || part == QLatin1String(".")) return QStringLiteral("krok o složku výš");
    if (parts.isEmpty()) return QStringLiteral("prázdný název");
    // Inside a folder too: a change folder of the store's brought in would be replayed at the next opening.
    for (const QString& part : parts)
        if (store::is_store_work_file(part)) return QStringLiteral("soubor databázového stroje");
    for (const QString& module : exchanged_module_folders())
        if (parts.front().compare(module, Qt::CaseInsensitive) == 0) return {};
    return QStringLiteral("mimo složky modulů");
}

ArchiveSummary read_archive_summary(const QString& archive) {
    const ZipReader zip(archive);
    ArchiveSummary summary;
    summary.comment = from_code_page(zip.comment(), CodePage::Windows1250);
    for (const ZipEntryInfo& entry : zip.entries()) {
        const QString name = QString(entry.name).replace(u'\\', u'/');
        if (entry.symlink || name.compare(QLatin1String("Ucet/Setup.db"), Qt::CaseInsensitive) != 0) continue;
        QTemporaryDir copy;
        if (!copy.isValid()) break;
        if (zip.extract(entry, copy.filePath(QStringLiteral("Setup.db")), ArchiveLimits().max_bytes) < 0) break;
        try {
            store::Database db = store::Database::readOnly(copy.path());
            summary.firm = ledger::read_firm_setup(db).adr1.trimmed();
        } catch (const std::exception&) {
            // A firm record that cannot be read names no firm.
        }
        break;
    }
    return summary;
}

ArchiveLimits read_archive_limits(const QString& ini_path) {
    ArchiveLimits limits;
    const IniDocument ini = IniDocument::load(ini_path);
    const auto number = [&](const char* key, qint64 fallback) {
        bool ok = false;
        const qint64 value = ini.value(QStringLiteral("Archivy"), QLatin1String(key)).value_or(QString()).trimmed().toLongLong(&ok);
        return ok && value > 0 ? value : fallback;
    };
    limits.ratio = number("nasobek", limits.ratio);
    limits.max_bytes = number("max_mib", limits.max_bytes >> 20) << 20;
    limits.max_entries = int(qMin<qint64>(number("max_polozek", limits.max_entries), 1000000));
    return limits;
}

namespace {

QString too_large(const QString& archive, qint64 limit) {
    return QStringLiteral("Archiv je po rozbalení větší než %1 MiB (%2), nic se nerozbalilo.")
        .arg(grouped_number(QString::number(qMax<qint64>(1, limit >> 20))), QFileInfo(archive).fileName());
}

} // namespace

void unpack_firm_archive(const QString& archive, const QString& target_folder, const ArchiveLimits& limits) {
    const ZipReader zip(archive);
    const QList<ZipEntryInfo> entries = zip.entries();
    if (entries.size() > limits.max_entries)
        throw FileError(QStringLiteral("Archiv %1 má víc než %2 položek, nic se nerozbalilo.")
                            .arg(QFileInfo(archive).fileName(), grouped_number(QString::number(limits.max_entries))));
    // The sizes the entries claim are checked first; the bytes really unpacked are counted too.
    const qint64 limit = qMin(limits.max_bytes, qMax<qint64>(1, QFileInfo(archive).size()) * limits.ratio);
    qint64 claimed = 0;
    for (const ZipEntryInfo& entry : entries) {
        const QString why = refused_archive_entry(entry.name, entry.symlink);
        if (!why.isEmpty())
            throw FileError(QStringLiteral("Archiv %1 obsahuje nepřípustnou položku %2 (%3), nic se nerozbalilo.")
                                .arg(QFileInfo(archive).fileName(), entry.name, why));
        claimed += qMax<qint64>(0, entry.size);
        if (claimed > limit) throw FileError(too_large(archive, limit));
    }
    const QString target = QDir::cleanPath(QFileInfo(target_folder).absoluteFilePath());
    const QString parent = QFileInfo(target).absolutePath();
    if (!make_private_folder(parent)) throw FileError(QStringLiteral("Složku %1 nelze vytvořit.").arg(parent));
    // The target's parent is opened once, and everything below it is reached through descriptors.
    QString fault;
    const Descriptor parent_fd = open_own_folder(parent, &fault);
    if (!parent_fd.valid())
        throw FileError(fault.isEmpty() ? QStringLiteral("Složku %1 nelze otevřít.").arg(QDir::toNativeSeparators(parent)) : fault);
    // Beside the target, on the same file system, so that the files are renamed into place; one
    // level down in a hidden folder, so that no firm list takes the half-extracted firm for one.
    const Descriptor unpacking = own_unpacking_folder(parent_fd.get(), parent);
    const auto drop_unpacking = qScopeGuard([&] { ::unlinkat(parent_fd.get(), kUnpackingFolder.constData(), AT_REMOVEDIR); });
    const UnpackingStage staging(unpacking.get(), QDir(parent).filePath(QFile::decodeName(kUnpackingFolder)));
    HeldFolders staged(staging.fd(), staging.path(), false);
    QStringList files;
    qint64 written = 0;
    for (const ZipEntryInfo& entry : entries) {
        const QString relative = QDir::cleanPath(QString(entry.name).replace(u'\\', u'/'));
        if (entry.folder) {
            staged.folder(relative);
            continue;
        }
        const QString shown = QDir(staging.path()).filePath(relative);
        const qint64 unpacked = zip.extract_at(entry, staged.folder(folder_of(relative)), QFile::encodeName(file_of(relative)),
                                               shown, limit - written);
        if (unpacked < 0) throw FileError(too_large(archive, limit));
        written += unpacked;
        files << relative;
    }
    const QByteArray target_name = QFile::encodeName(QFileInfo(target).fileName());
    const Descriptor target_fd = make_private_folder_at(parent_fd.get(), target_name);
    if (!target_fd.valid()) {
        if (errno == ELOOP)
            throw FileError(QStringLiteral("Složka %1 je odkaz na %2; nic se do ní nerozbalí.")
                                .arg(QDir::toNativeSeparators(target), link_text_at(parent_fd.get(), target_name)));
        throw FileError(QStringLiteral("Složku %1 nelze vytvořit: %2").arg(QDir::toNativeSeparators(target), system_reason(errno)));
    }
    HeldFolders placed(target_fd.get(), target, true);
    for (const ZipEntryInfo& entry : entries)
        if (entry.folder) placed.folder(QDir::cleanPath(QString(entry.name).replace(u'\\', u'/')));
    for (const QString& relative : std::as_const(files)) {
        const int to_fd = placed.folder(folder_of(relative));
        const QString name = file_of(relative);
        QByteArray real = find_entry_at(to_fd, name);
        if (real.isEmpty()) real = QFile::encodeName(name);
        // Between the two held folders: whatever is exchanged for a link meanwhile, the file lands
        // in the folder opened, and what stands at its name is replaced as the entry it is. A
        // table goes as every table does, the old one's journal gone with it.
        const int from_fd = staged.folder(folder_of(relative));
        const QByteArray from = QFile::encodeName(name);
        const int error = store::is_table_file(name)
                              ? store::rename_table_into_place(from_fd, from, to_fd, real, store::TableRename::Over)
                              : (::renameat(from_fd, from.constData(), to_fd, real.constData()) == 0 ? 0 : errno);
        if (error != 0)
            throw FileError(QStringLiteral("Soubor %1 nelze zapsat: %2")
                                .arg(QDir::toNativeSeparators(QDir(target).filePath(relative)), system_reason(error)));
    }
}

} // namespace morvel::service
