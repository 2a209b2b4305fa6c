#include "shared/table_upgrade/firm_backup.h"

#include "platform/code_page.h"
#include "platform/file_error.h"
#include "shared/message_window.h"
#include "shared/module_state.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <zip.h>

namespace morvel::table_upgrade {

namespace {

const QString store_marker = QStringLiteral(".morvel-store");

bool left_out(const QFileInfo& file) {
    return file.fileName() == store_marker || file.suffix().compare(QLatin1String("zip"), Qt::CaseInsensitive) == 0;
}

// A name under backup_root that no archive has yet.
QString free_archive_name(const QString& backup_root, const QString& firm) {
    for (;;) {
        const QString path = QDir(backup_root).filePath(
            QStringLiteral("%1#%2.zip").arg(firm).arg(QRandomGenerator::global()->bounded(9999999)));
        if (!QFileInfo::exists(path) && !QFileInfo::exists(path + QStringLiteral(".part"))) return path;
    }
}

[[noreturn]] void fail(zip_t* archive, const QString& temp, const QString& what) {
    QString reason;
    if (archive) {
        reason = QString::fromUtf8(zip_strerror(archive));
        zip_discard(archive);
    }
    QFile::remove(temp);
    throw FileError(QStringLiteral("Zálohu nelze vytvořit (%1): %2").arg(what, reason));
}

// Entry names in the OEM code page, as the suite's archives have always held them.
QByteArray entry_name(const QString& relative) { return to_code_page(relative, CodePage::Cp852); }

} // namespace

QString backup_firm_folder(const QString& firm_folder, const QString& backup_root) {
    const QFileInfo base(firm_folder);
    if (!base.isDir()) throw FileError(QStringLiteral("Složka firmy %1 neexistuje.").arg(firm_folder));
    if (!QFileInfo(backup_root).isDir())
        throw FileError(QStringLiteral("Složka pro zálohy %1 neexistuje.").arg(backup_root));
    const QString target = free_archive_name(backup_root, base.fileName());
    const QString temp = target + QStringLiteral(".part");

    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(temp).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, error);
        const QString reason = QString::fromUtf8(zip_error_strerror(&ze));
        zip_error_fini(&ze);
        throw FileError(QStringLiteral("Zálohu %1 nelze vytvořit: %2").arg(temp, reason));
    }
    const QDir root(base.absoluteFilePath());
    QDirIterator it(root.path(), QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    QStringList entries;
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isFile() && left_out(info)) continue;
        entries << root.relativeFilePath(info.absoluteFilePath()) + (info.isDir() ? QStringLiteral("/") : QString());
    }
    entries.sort();  // stable order: folders before their files
    for (const QString& relative : entries) {
        const QByteArray name = entry_name(relative);
        if (relative.endsWith(QLatin1Char('/'))) {
            if (zip_dir_add(archive, name.constData(), ZIP_FL_ENC_CP437) < 0) fail(archive, temp, relative);
            continue;
        }
        zip_source_t* source =
            zip_source_file(archive, QFile::encodeName(root.filePath(relative)).constData(), 0, -1);
        if (!source) fail(archive, temp, relative);
        const zip_int64_t index = zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_CP437);
        if (index < 0) {
            zip_source_free(source);
            fail(archive, temp, relative);
        }
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 1);
    }
    if (zip_close(archive) < 0) fail(archive, temp, QFileInfo(target).fileName());
    if (!QFile::rename(temp, target)) {
        QFile::remove(temp);
        throw FileError(QStringLiteral("Zálohu nelze uložit jako %1.").arg(target));
    }
    return target;
}

QString zalohuj() {
    show_splash(QStringLiteral("Zálohuji data..."));
    try {
        const QString path = backup_firm_folder(module_state().firm_folder(), module_state().backup_root);
        hide_splash();
        return path;
    } catch (...) {
        hide_splash();
        throw;
    }
}

} // namespace morvel::table_upgrade
