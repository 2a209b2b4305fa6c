#include "shared/core/table_upgrade/firm_backup.h"

#include "platform/file_error.h"
#include "platform/store/store_error.h"
#include "platform/zip_writer.h"
#include "shared/core/folder_snapshot.h"
#include "shared/core/user_dialogs.h"
#include "shared/core/module_state.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

namespace morvel::table_upgrade {

namespace {

// A name under backup_root that no archive has yet.
QString free_archive_name(const QString& backup_root, const QString& firm) {
    for (;;) {
        const QString path = QDir(backup_root).filePath(
            QStringLiteral("%1#%2.zip").arg(firm).arg(QRandomGenerator::global()->bounded(9999999)));
        if (!QFileInfo::exists(path) && !QFileInfo::exists(path + QStringLiteral(".part"))) return path;
    }
}

} // namespace

QString backup_firm_folder(const QString& firm_folder, const QString& backup_root,
                           QStringList* left_out_links) {
    const QFileInfo base(firm_folder);
    if (!base.isDir()) throw FileError(QStringLiteral("Složka firmy %1 neexistuje.").arg(firm_folder));
    if (!QFileInfo(backup_root).isDir())
        throw FileError(QStringLiteral("Složka pro zálohy %1 neexistuje.").arg(backup_root));
    const QString target = free_archive_name(backup_root, base.fileName());
    try {
        const FolderSnapshot snapshot(base.absoluteFilePath());
        ZipWriter archive(target);
        for (const QString& relative : snapshot.entries()) {
            if (relative.endsWith(QLatin1Char('/'))) archive.add_folder(relative);
            else archive.add_file(snapshot.fd(), relative, relative);
        }
        archive.commit(ZipWriter::Existing::Keep);
        if (left_out_links) *left_out_links = snapshot.left_out_links();
    } catch (const store::StoreError& e) {
        throw FileError(QStringLiteral("Zálohu nelze vytvořit: %1").arg(e.message()));
    }
    return target;
}

QString zalohuj() {
    show_splash(QStringLiteral("Zálohuji data..."));
    try {
        QStringList links;
        const QString path =
            backup_firm_folder(module_state().firm_folder(), module_state().backup_root, &links);
        hide_splash();
        if (!links.isEmpty()) inform_user(left_out_links_line(links));
        return path;
    } catch (...) {
        hide_splash();
        throw;
    }
}

} // namespace morvel::table_upgrade
