#include "platform/save_file.h"

#include "platform/descriptor_files.h"
#include "platform/file_error.h"
#include "platform/private_files.h"
#include "platform/private_temporary_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace morvel {

namespace {

// The modes a replacement starts with: a plain file's own, anything else (a link, nothing) private.
mode_t starting_mode(const struct stat& info, bool found) {
    return found && S_ISREG(info.st_mode) ? info.st_mode & 0777 : mode_t(private_file_mode());
}

} // namespace

SaveFile::SaveFile(const QString& path) : target_(path) {}

SaveFile::~SaveFile() { drop_temporary(); }

QString SaveFile::fileName() const { return target_; }

void SaveFile::setFileName(const QString& path) {
    if (!isOpen()) target_ = path;
}

bool SaveFile::open(OpenMode mode) {
    if (isOpen() || !(mode & WriteOnly) || (mode & (Append | NewOnly | ExistingOnly))) return fail(QStringLiteral("nepodporovaný způsob otevření"));
    const QFileInfo target(target_);
    struct stat existing {};
    const bool found = ::lstat(QFile::encodeName(target.absoluteFilePath()).constData(), &existing) == 0;
    // A folder at the name is refused before anything is written, so a change of several files fails whole.
    if (found && S_ISDIR(existing.st_mode)) return fail(QStringLiteral("na jeho místě je složka"));
    const mode_t modes = starting_mode(existing, found);
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 16; ++attempt) {
        temporary_ = target.absoluteDir().filePath(
            QLatin1Char('.') + target.fileName() + QStringLiteral(".zapis-") +
            QString::number(QRandomGenerator::global()->generate64(), 16));
        // O_EXCL: a name someone planted meanwhile, a link among them, is never opened.
        fd = ::open(QFile::encodeName(temporary_).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        const int error = errno;
        temporary_.clear();
        return fail(system_reason(error));
    }
    // The umask has no say over fchmod: the modes are exactly these.
    if (::fchmod(fd, modes) != 0 || !QFile::open(fd, mode | Truncate, AutoCloseHandle)) {
        const int error = errno;
        ::close(fd);
        drop_temporary();
        return fail(system_reason(error));
    }
    return true;
}

bool SaveFile::commit() {
    if (!isOpen() || temporary_.isEmpty()) return fail(QStringLiteral("soubor není otevřen"));
    if (!flush() || error() != NoError) {
        const QString reason = errorString();
        drop_temporary();
        return fail(reason);
    }
    if (::fsync(handle()) != 0) {
        const int error = errno;
        drop_temporary();
        return fail(system_reason(error));
    }
    QFile::close();
    // rename(2) replaces the entry at the name, a link included, never the link's target.
    if (std::rename(QFile::encodeName(temporary_).constData(), QFile::encodeName(target_).constData()) != 0) {
        const int error = errno;
        drop_temporary();
        return fail(system_reason(error));
    }
    temporary_.clear();
    return true;
}

void SaveFile::cancelWriting() { drop_temporary(); }

bool SaveFile::fail(const QString& reason) {
    setErrorString(reason);
    return false;
}

void SaveFile::drop_temporary() {
    if (isOpen()) QFile::close();
    if (!temporary_.isEmpty()) ::unlink(QFile::encodeName(temporary_).constData());
    temporary_.clear();
}

SaveFileName::SaveFileName(const QString& path)
    : target_(QFileInfo(path).absoluteFilePath()),
      folder_(std::make_unique<PrivateTemporaryFolder>(QStringLiteral(".morvel-zapis-"))) {
    if (!folder_->isValid())
        throw FileError(QStringLiteral("Soubor %1 nelze zapsat: %2")
                            .arg(QDir::toNativeSeparators(target_), folder_->errorString()));
    staged_ = QDir(folder_->path()).filePath(QFileInfo(target_).fileName());
}

SaveFileName::~SaveFileName() { drop_folder(); }

bool SaveFileName::commit(QString* reason) {
    // The finished file goes to its name as every output does (SaveFile): a temporary of its own
    // made in the name's folder, written by its descriptor and renamed over the name.
    QFile staged;
    const int fd = folder_ ? ::openat(folder_->fd(), QFile::encodeName(QFileInfo(staged_).fileName()).constData(),
                                      O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC)
                           : -1;
    bool placed = fd >= 0 && staged.open(fd, QIODevice::ReadOnly, QFile::AutoCloseHandle);
    QString why = placed ? QString() : system_reason(errno);
    if (!placed && fd >= 0) ::close(fd);
    if (placed) {
        SaveFile out(target_);
        placed = open_private_for_writing(out);
        for (char buffer[65536]; placed;) {
            const qint64 got = staged.read(buffer, sizeof buffer);
            if (got <= 0) {
                placed = got == 0;
                break;
            }
            placed = out.write(buffer, got) == got;
        }
        placed = placed && out.commit();
        if (!placed) why = out.errorString();
    }
    if (!placed && reason) *reason = why;
    drop_folder();
    return placed;
}

void SaveFileName::drop_folder() { folder_.reset(); }

} // namespace morvel
