#include "platform/zip_reader.h"

#include "platform/code_page.h"
#include "platform/file_error.h"
#include "platform/private_files.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

namespace morvel {

namespace {

QString entry_name(zip_t* archive, zip_uint64_t index) {
    const char* raw = zip_get_name(archive, index, ZIP_FL_ENC_RAW);
    const char* strict = zip_get_name(archive, index, ZIP_FL_ENC_STRICT);
    if (!raw) return {};
    const QByteArray bytes(raw);
    // libzip hands a UTF-8 name on unchanged and converts any other from code page 437.
    if (strict && bytes == QByteArray(strict)) return QString::fromUtf8(bytes);
    return from_code_page(bytes, CodePage::Cp852);
}

} // namespace

ZipReader::ZipReader(const QString& path) : path_(path) {
    int error = 0;
    archive_ = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive_) {
        zip_error_t reason;
        zip_error_init_with_code(&reason, error);
        const QString text = QString::fromLocal8Bit(zip_error_strerror(&reason));
        zip_error_fini(&reason);
        fail(text);
    }
}

ZipReader::~ZipReader() {
    if (archive_) zip_discard(archive_);
}

void ZipReader::fail(const QString& reason) const {
    throw FileError(QStringLiteral("Archiv %1 nelze číst: %2").arg(path_, reason));
}

QList<ZipEntryInfo> ZipReader::entries() const {
    QList<ZipEntryInfo> list;
    const zip_int64_t count = zip_get_num_entries(archive_, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        ZipEntryInfo entry;
        entry.index = i;
        entry.name = entry_name(archive_, zip_uint64_t(i));
        entry.folder = entry.name.endsWith(u'/');
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive_, zip_uint64_t(i), 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE))
            entry.size = qint64(stat.size);
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(archive_, zip_uint64_t(i), 0, &system, &attributes) == 0 &&
            system == ZIP_OPSYS_UNIX)
            entry.symlink = ((attributes >> 16) & S_IFMT) == S_IFLNK;
        list << entry;
    }
    return list;
}

QByteArray ZipReader::comment() const {
    int length = 0;
    const char* text = zip_get_archive_comment(archive_, &length, ZIP_FL_ENC_RAW);
    return text ? QByteArray(text, length) : QByteArray();
}

qint64 ZipReader::extract(const ZipEntryInfo& entry, const QString& target, qint64 max_bytes) const {
    return extract_at(entry, AT_FDCWD, QFile::encodeName(target), target, max_bytes);
}

qint64 ZipReader::extract_at(const ZipEntryInfo& entry, int folder_fd, const QByteArray& name, const QString& shown,
                             qint64 max_bytes) const {
    zip_file_t* source = zip_fopen_index(archive_, zip_uint64_t(entry.index), 0);
    if (!source) fail(QString::fromUtf8(zip_strerror(archive_)));
    // A new file only, never what stands at the name: a link planted there is not written through.
    QFile out;
    const int fd = ::openat(folder_fd, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                            mode_t(private_file_mode()));
    if (fd < 0 || ::fchmod(fd, mode_t(private_file_mode())) != 0 || !out.open(fd, QIODevice::WriteOnly, QFile::AutoCloseHandle)) {
        if (fd >= 0) ::close(fd);
        zip_fclose(source);
        fail(QStringLiteral("soubor %1 nelze vytvořit.").arg(shown));
    }
    qint64 written = 0;
    char buffer[65536];
    for (;;) {
        const zip_int64_t got = zip_fread(source, buffer, sizeof buffer);
        if (got < 0) {
            const QString reason = QString::fromUtf8(zip_file_strerror(source));
            zip_fclose(source);
            fail(reason);
        }
        if (got == 0) break;
        written += got;
        if (max_bytes >= 0 && written > max_bytes) {
            zip_fclose(source);
            out.close();
            ::unlinkat(folder_fd, name.constData(), 0);
            return -1;
        }
        if (out.write(buffer, got) != got) {
            zip_fclose(source);
            fail(QStringLiteral("soubor %1 nelze zapsat.").arg(shown));
        }
    }
    zip_fclose(source);
    if (!out.flush()) fail(QStringLiteral("soubor %1 nelze zapsat.").arg(shown));
    return written;
}

} // namespace morvel
