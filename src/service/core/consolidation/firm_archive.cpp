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
#include "platform/store/table_backup.h"
#include "platform/zip_reader.h"
#include "platform/zip_writer.h"
#include "shared/core/folder_snapshot.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>
#include <memory>
#include <vector>

namespace morvel::service {

const QStringList& exchanged_module_folders() {
    static const QStringList folders{"Ucet", "Mzdy", "Vuradur", "Inv_maj", "Zudodo", "Zodoziv"};
    return folders;
}

namespace {

// The unpacking folder is the clerk's alone, in group mode too: a co-worker who could write into it
// could swap the temporary folder inside for one holding links. One another user made (0777, to
// take the unpacking over) is refused, never used.
void require_own_unpacking_folder(const QString& folder) {
    if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST)
        throw FileError(QStringLiteral("Složku %1 nelze vytvořit.").arg(QDir::toNativeSeparators(folder)));
    const Descriptor opened = open_folder_fd(folder);
    struct stat info {};
    if (!opened.valid() || ::fstat(opened.get(), &info) != 0 || info.st_uid != ::geteuid())
        throw FileError(QStringLiteral("Složka %1 není vaše (založil ji jiný uživatel, nebo je to odkaz); rozbalovat do "
                                       "ní nelze. Nechte ji odstranit a akci opakujte.")
                            .arg(QDir::toNativeSeparators(folder)));
    if ((info.st_mode & 077) != 0 && ::fchmod(opened.get(), 0700) != 0)
        throw FileError(QStringLiteral("Složku %1 nelze uzavřít jiným uživatelům.").arg(QDir::toNativeSeparators(folder)));
}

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
    // Beside the target, on the same file system, so that the files are renamed into place; one
    // level down in a hidden folder, so that no firm list takes the half-extracted firm for one.
    const QString staging_root = parent + QStringLiteral("/.morvel-rozbaleni");
    require_own_unpacking_folder(staging_root);
    const auto drop_staging_root = qScopeGuard([&] { QDir().rmdir(staging_root); });
    const OwnTemporaryFolder staging(staging_root + QStringLiteral("/XXXXXX"));
    if (!staging.isValid()) throw FileError(QStringLiteral("Ve složce %1 nelze rozbalovat.").arg(parent));
    QStringList files;
    qint64 written = 0;
    for (const ZipEntryInfo& entry : entries) {
        const QString relative = QDir::cleanPath(QString(entry.name).replace(u'\\', u'/'));
        const QString staged = QDir(staging.path()).filePath(relative);
        if (!QDir::cleanPath(staged).startsWith(staging.path() + u'/'))
            throw FileError(QStringLiteral("Archiv %1 obsahuje nepřípustnou položku %2.").arg(archive, entry.name));
        if (entry.folder) {
            make_private_folder(staged);
            continue;
        }
        make_private_folder(QFileInfo(staged).absolutePath());
        const qint64 unpacked = zip.extract(entry, staged, limit - written);
        if (unpacked < 0) throw FileError(too_large(archive, limit));
        written += unpacked;
        files << relative;
    }
    if (!make_private_folder(target)) throw FileError(QStringLiteral("Složku %1 nelze vytvořit.").arg(target));
    const QString real_target = QFileInfo(target).canonicalFilePath();
    for (const QString& relative : files) {
        const QString to = resolve_path(target + u'/' + relative);
        const QString folder = QFileInfo(to).absolutePath();
        make_private_folder(folder);
        // A folder of the target that is a link elsewhere takes nothing.
        if (!(QFileInfo(folder).canonicalFilePath() + u'/').startsWith(real_target + u'/'))
            throw FileError(QStringLiteral("Archiv %1 obsahuje nepřípustnou položku %2.").arg(archive, relative));
        const QByteArray from = QFile::encodeName(QDir(staging.path()).filePath(relative));
        if (::rename(from.constData(), QFile::encodeName(to).constData()) != 0)
            throw FileError(QStringLiteral("Soubor %1 nelze zapsat.").arg(to));
    }
}

} // namespace morvel::service
