#include "platform/zip_writer.h"

#include "platform/code_page.h"
#include "platform/descriptor_files.h"
#include "platform/file_error.h"
#include "platform/private_files.h"
#include "platform/save_file.h"
#include "platform/store/write_steps.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

namespace morvel {

namespace {

void report_progress(zip_t*, double fraction, void* state) {
    const auto* progress = static_cast<const std::function<void(int)>*>(state);
    if (*progress) (*progress)(int(fraction * 100.0 + 0.5));
}

// An entry's file, opened below its folder only when the archive reads it, and closed after.
struct HeldEntrySource {
    int folder_fd = -1;
    QString source;
    QString* fault = nullptr;  // the writer's, for the message of a failed commit
    Descriptor file;
    struct stat seen {};
    bool described = false;
    zip_error_t error{};
};

zip_int64_t refuse(HeldEntrySource& entry, int code, const QString& fault) {
    const int error = errno;
    if (entry.fault && entry.fault->isEmpty()) *entry.fault = fault;
    zip_error_set(&entry.error, code, error);
    return -1;
}

// The file as it stands now; kept open only when `keep` (the archive's reading begins).
bool open_entry_file(HeldEntrySource& entry, bool keep) {
    QString fault;
    Descriptor file(open_regular_file_below(entry.folder_fd, entry.source, entry.source, &fault));
    struct stat info {};
    if (!file.valid() || ::fstat(file.get(), &info) != 0) {
        refuse(entry, ZIP_ER_OPEN, fault.isEmpty() ? QStringLiteral("soubor %1 nelze otevřít.").arg(entry.source) : fault);
        return false;
    }
    // What was described (its size stored ahead) must be what is read.
    if (entry.described && (info.st_dev != entry.seen.st_dev || info.st_ino != entry.seen.st_ino)) {
        refuse(entry, ZIP_ER_CHANGED, QStringLiteral("soubor %1 mezitím nahradil jiný.").arg(entry.source));
        return false;
    }
    entry.seen = info;
    entry.described = true;
    if (keep) entry.file = std::move(file);
    return true;
}

zip_int64_t read_entry_file(HeldEntrySource& entry, void* data, zip_uint64_t length) {
    for (;;) {
        const ssize_t got = ::read(entry.file.get(), data, size_t(length));
        if (got >= 0) return got;
        if (errno != EINTR) return refuse(entry, ZIP_ER_READ, QStringLiteral("soubor %1 nelze přečíst: %2").arg(entry.source, system_reason(errno)));
    }
}

zip_int64_t held_entry_callback(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    auto& entry = *static_cast<HeldEntrySource*>(state);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        return open_entry_file(entry, true) ? 0 : -1;
    case ZIP_SOURCE_READ:
        return read_entry_file(entry, data, length);
    case ZIP_SOURCE_CLOSE:
        entry.file.reset();
        return 0;
    case ZIP_SOURCE_STAT: {
        if (!entry.described && !open_entry_file(entry, false)) return -1;
        auto* st = static_cast<zip_stat_t*>(data);
        zip_stat_init(st);
        st->valid = ZIP_STAT_SIZE | ZIP_STAT_MTIME;
        st->size = zip_uint64_t(entry.seen.st_size);
        st->mtime = entry.seen.st_mtime;
        return sizeof *st;
    }
    case ZIP_SOURCE_GET_FILE_ATTRIBUTES: {
        if (length < sizeof(zip_file_attributes_t)) return refuse(entry, ZIP_ER_INVAL, QString());
        if (!entry.described && !open_entry_file(entry, false)) return -1;
        auto* attributes = static_cast<zip_file_attributes_t*>(data);
        zip_file_attributes_init(attributes);
        // As a file's own source stores them: a Unix file of these modes.
        attributes->valid = ZIP_FILE_ATTRIBUTES_HOST_SYSTEM | ZIP_FILE_ATTRIBUTES_EXTERNAL_FILE_ATTRIBUTES;
        attributes->host_system = ZIP_OPSYS_UNIX;
        attributes->external_file_attributes =
            (zip_uint32_t(entry.seen.st_mode) << 16) | ((entry.seen.st_mode & S_IWUSR) ? 0 : 1);
        return sizeof *attributes;
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&entry.error, data, length);
    case ZIP_SOURCE_FREE:
        zip_error_fini(&entry.error);
        delete &entry;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, ZIP_SOURCE_GET_FILE_ATTRIBUTES, -1);
    default:
        zip_error_set(&entry.error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

bool rename_into_place(const QString& from, const QString& to, ZipWriter::Existing existing) {
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    if (existing == ZipWriter::Existing::Replace) return ::rename(source.constData(), target.constData()) == 0;
    return ::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0;
}

} // namespace

ZipEntryName zip_entry_name(const QString& relative) {
    const QByteArray oem = to_code_page(relative, CodePage::Cp852);
    if (from_code_page(oem, CodePage::Cp852) == relative) return {oem, false};
    return {relative.toUtf8(), true};
}

ZipWriter::ZipWriter(const QString& path)
    : path_(path),
      partial_(path + QStringLiteral(".part")),
      folderLock_(QFileInfo(path).absolutePath(), {QStringLiteral("*.") + QFileInfo(path).suffix()}) {
    QFile::remove(partial_);
    int error = 0;
    archive_ = zip_open(QFile::encodeName(partial_).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive_) {
        zip_error_t reason;
        zip_error_init_with_code(&reason, error);
        const QString text = QString::fromLocal8Bit(zip_error_strerror(&reason));
        zip_error_fini(&reason);
        throw FileError(QStringLiteral("Zálohu %1 nelze zapsat: %2").arg(path_, text));
    }
}

ZipWriter::~ZipWriter() {
    if (archive_) zip_discard(archive_);
    QFile::remove(partial_);
}

void ZipWriter::fail(const QString& reason) {
    if (archive_) zip_discard(archive_);
    archive_ = nullptr;
    QFile::remove(partial_);
    throw FileError(QStringLiteral("Zálohu %1 nelze zapsat: %2").arg(path_, sourceFault_.isEmpty() ? reason : sourceFault_));
}

void ZipWriter::set_comment(const QByteArray& comment) {
    zip_set_archive_comment(archive_, comment.constData(), zip_uint16_t(comment.size()));
}

void ZipWriter::add_folder(const QString& relative) {
    const ZipEntryName name = zip_entry_name(relative);
    if (zip_dir_add(archive_, name.bytes.constData(), name.utf8 ? ZIP_FL_ENC_UTF_8 : ZIP_FL_ENC_CP437) < 0)
        fail(QString::fromUtf8(zip_strerror(archive_)));
}

void ZipWriter::add_file(int folder_fd, const QString& source, const QString& relative, const QByteArray& password) {
    auto* entry = new HeldEntrySource;
    entry->folder_fd = folder_fd;
    entry->source = source;
    entry->fault = &sourceFault_;
    zip_error_init(&entry->error);
    zip_source_t* data = zip_source_function(archive_, held_entry_callback, entry);
    if (!data) {
        zip_error_fini(&entry->error);
        delete entry;
        fail(QString::fromUtf8(zip_strerror(archive_)));
    }
    const ZipEntryName name = zip_entry_name(relative);
    const zip_int64_t index = zip_file_add(archive_, name.bytes.constData(), data,
                                           ZIP_FL_OVERWRITE | (name.utf8 ? ZIP_FL_ENC_UTF_8 : ZIP_FL_ENC_CP437));
    if (index < 0) {
        zip_source_free(data);
        fail(QString::fromUtf8(zip_strerror(archive_)));
    }
    if (zip_set_file_compression(archive_, zip_uint64_t(index), ZIP_CM_DEFLATE, 1) != 0 ||
        (!password.isEmpty() &&
         zip_file_set_encryption(archive_, zip_uint64_t(index), ZIP_EM_AES_256, password.constData()) != 0))
        fail(QString::fromUtf8(zip_strerror(archive_)));
}

void ZipWriter::commit(Existing existing, const std::function<void(int)>& progress) {
    zip_register_progress_callback_with_state(archive_, 0.01, report_progress, nullptr,
                                              const_cast<std::function<void(int)>*>(&progress));
    if (zip_close(archive_) != 0) fail(QString::fromUtf8(zip_strerror(archive_)));
    archive_ = nullptr;
    // libzip writes no file for an archive without entries; the empty form keeps one archive a run.
    if (!QFile::exists(partial_)) {
        SaveFile empty(partial_);
        static const char end_record[22] = {'P', 'K', 5, 6};
        if (!empty.open(QIODevice::WriteOnly) || empty.write(end_record, sizeof end_record) != sizeof end_record ||
            !empty.commit())
            fail(empty.errorString());
    }
    // The finished archive is taken by its descriptor: a link or another file put at the temporary
    // name meanwhile is neither narrowed, synced nor given the archive's name.
    const Descriptor written(::open(QFile::encodeName(partial_).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (!written.valid() || ::fstat(written.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid())
        fail(QStringLiteral("dočasný soubor %1 nahradil mezitím někdo jiný.").arg(partial_));
    // An archive holds a firm's data: narrowed before it carries its name, so it is never
    // readable by others there.
    if (::fchmod(written.get(), mode_t(private_file_mode())) != 0) fail(QStringLiteral("nelze omezit přístup k souboru."));
    if (::fsync(written.get()) != 0) fail(QStringLiteral("soubor nelze zapsat na disk."));
    if (store::write_steps_observed()) store::write_step(QStringLiteral("name ") + QFileInfo(path_).fileName());
    if (!name_stands_for(QFile::encodeName(partial_), written.get()))
        fail(QStringLiteral("dočasný soubor %1 nahradil mezitím někdo jiný.").arg(partial_));
    if (!rename_into_place(partial_, path_, existing)) fail(QStringLiteral("soubor nelze přejmenovat."));
    if (!name_stands_for(QFile::encodeName(path_), written.get())) {
        // Swapped in the last moment: what now has the archive's name is not the archive.
        struct stat at_name {};
        if (::lstat(QFile::encodeName(path_).constData(), &at_name) == 0 && !S_ISDIR(at_name.st_mode))
            ::unlink(QFile::encodeName(path_).constData());
        fail(QStringLiteral("dočasný soubor %1 nahradil mezitím někdo jiný.").arg(partial_));
    }
}

} // namespace morvel
