#include "launcher/backup_archive.h"

#include "platform/wildcard.h"
#include "shared/action_error.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <unistd.h>
#include <zip.h>

namespace morvel::launcher {

namespace {

const QString kStoreMarker = QStringLiteral(".morvel-store");

bool left_out(const QString& file_name) {
    return file_name == kStoreMarker || matches_mask(file_name, QStringLiteral("*.zip"));
}

QString zip_error_text(zip_t* archive) {
    return QString::fromLocal8Bit(zip_strerror(archive));
}

void report_progress(zip_t*, double fraction, void* state) {
    const auto* progress = static_cast<const ArchiveProgress*>(state);
    if (progress && *progress) (*progress)(int(fraction * 100.0 + 0.5));
}

// Closes an unfinished archive without writing it.
struct ArchiveGuard {
    zip_t* archive = nullptr;
    ~ArchiveGuard() {
        if (archive) zip_discard(archive);
    }
};

[[noreturn]] void fail(const QString& archive_path, const QString& reason) {
    throw ActionError(QStringLiteral("Zálohu %1 nelze zapsat: %2").arg(archive_path, reason));
}

void add_entry(zip_t* archive, const QString& firm_folder, const QString& relative, const QByteArray& password,
               const QString& archive_path) {
    const QString source = firm_folder + QLatin1Char('/') + relative;
    if (!QFileInfo(source).isReadable()) fail(archive_path, QStringLiteral("soubor %1 nelze číst.").arg(source));
    const QByteArray native = QFile::encodeName(source);
    zip_source_t* data = zip_source_file(archive, native.constData(), 0, -1);
    if (!data) fail(archive_path, zip_error_text(archive));
    const QByteArray name = relative.toUtf8();
    const zip_int64_t index = zip_file_add(archive, name.constData(), data, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (index < 0) {
        zip_source_free(data);
        fail(archive_path, zip_error_text(archive));
    }
    if (zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 1) != 0 ||
        zip_file_set_encryption(archive, zip_uint64_t(index), ZIP_EM_AES_256, password.constData()) != 0)
        fail(archive_path, zip_error_text(archive));
}

void flush_to_disk(const QString& path) {
    QFile file(path);
    if (file.open(QIODevice::ReadWrite)) ::fsync(file.handle());
}

} // namespace

QStringList archive_entries(const QString& firm_folder) {
    QStringList entries;
    const QDir base(firm_folder);
    QDirIterator it(firm_folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        if (left_out(it.fileName())) continue;
        entries << base.relativeFilePath(it.filePath());
    }
    entries.sort();
    return entries;
}

void write_firm_archive(const QString& firm_folder, const QString& archive_path, const QString& password,
                        const ArchiveProgress& progress) {
    if (password.isEmpty()) fail(archive_path, QStringLiteral("heslo záloh není zadáno."));
    if (!QFileInfo(firm_folder).isDir()) fail(archive_path, QStringLiteral("složka %1 neexistuje.").arg(firm_folder));
    const QString partial = archive_path + QStringLiteral(".part");
    QFile::remove(partial);
    int error = 0;
    ArchiveGuard guard{zip_open(QFile::encodeName(partial).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error)};
    if (!guard.archive) {
        zip_error_t reason;
        zip_error_init_with_code(&reason, error);
        const QString text = QString::fromLocal8Bit(zip_error_strerror(&reason));
        zip_error_fini(&reason);
        fail(archive_path, text);
    }
    const QByteArray comment = QDir::toNativeSeparators(firm_folder).toUtf8();
    zip_set_archive_comment(guard.archive, comment.constData(), zip_uint16_t(comment.size()));
    const QByteArray secret = password.toUtf8();
    for (const QString& relative : archive_entries(firm_folder))
        add_entry(guard.archive, firm_folder, relative, secret, archive_path);
    zip_register_progress_callback_with_state(guard.archive, 0.01, report_progress, nullptr,
                                              const_cast<ArchiveProgress*>(&progress));
    if (zip_close(guard.archive) != 0) {
        const QString text = zip_error_text(guard.archive);
        zip_discard(guard.archive);
        guard.archive = nullptr;
        QFile::remove(partial);
        fail(archive_path, text);
    }
    guard.archive = nullptr;
    // An empty archive is not written by libzip; write the empty form so every firm gets its file.
    if (!QFileInfo::exists(partial)) {
        QFile empty(partial);
        if (!empty.open(QIODevice::WriteOnly)) fail(archive_path, empty.errorString());
        static const char end_record[22] = {'P', 'K', 5, 6};
        empty.write(end_record, sizeof end_record);
        empty.close();
    }
    flush_to_disk(partial);
    QFile::remove(archive_path);
    if (!QFile::rename(partial, archive_path)) {
        QFile::remove(partial);
        fail(archive_path, QStringLiteral("soubor nelze přejmenovat."));
    }
}

QString backup_archive_path(const QString& backup_root, const QString& firm) {
    const quint32 number = QRandomGenerator::global()->bounded(2147483647u);
    return backup_root + QLatin1Char('/') + firm + QStringLiteral(" - #") + QString::number(number) +
           QStringLiteral(".zal");
}

} // namespace morvel::launcher
