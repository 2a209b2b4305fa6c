#include "launcher/core/backup/backup_archive.h"

#include "platform/file_error.h"
#include "platform/store/store_error.h"
#include "platform/zip_writer.h"
#include "shared/core/action_error.h"
#include "shared/core/folder_snapshot.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

namespace morvel::launcher {

namespace {

[[noreturn]] void fail(const QString& archive_path, const QString& reason) {
    throw ActionError(QStringLiteral("Zálohu %1 nelze zapsat: %2").arg(archive_path, reason));
}

} // namespace

QStringList write_firm_archive(const QString& firm_folder, const QString& archive_path,
                               const QString& password, const ArchiveProgress& progress) {
    if (password.isEmpty()) fail(archive_path, QStringLiteral("heslo záloh není zadáno."));
    if (!QFileInfo(firm_folder).isDir()) fail(archive_path, QStringLiteral("složka %1 neexistuje.").arg(firm_folder));
    // The copy of the tables takes the first half of the bar, the archive the second.
    const auto report = [&](int from, int percent) {
        if (progress) progress(from + percent / 2);
    };
    QStringList left_out;
    try {
        const FolderSnapshot snapshot(firm_folder, [&](int percent) { report(0, percent); });
        ZipWriter archive(archive_path);
        archive.set_comment(QDir::toNativeSeparators(firm_folder).toUtf8());
        const QByteArray secret = password.toUtf8();
        for (const QString& relative : snapshot.files())
            archive.add_file(snapshot.fd(), relative, relative, secret);
        archive.commit(ZipWriter::Existing::Replace, [&](int percent) { report(50, percent); });
        left_out = snapshot.left_out_links();
    } catch (const FileError& e) {
        throw ActionError(e.message());
    } catch (const store::StoreError& e) {
        throw ActionError(QStringLiteral("Zálohu %1 nelze zapsat: %2").arg(archive_path, e.message()));
    }
    if (progress) progress(100);
    return left_out;
}

QString backup_archive_path(const QString& backup_root, const QString& firm) {
    const quint32 number = QRandomGenerator::global()->bounded(2147483647u);
    return backup_root + QLatin1Char('/') + firm + QStringLiteral(" - #") + QString::number(number) +
           QStringLiteral(".zal");
}

} // namespace morvel::launcher
