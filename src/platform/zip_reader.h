#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

struct zip;

namespace morvel {

// One entry of an archive as stored: its name decoded (UTF-8 where the archive says so or the
// bytes are plain ASCII, otherwise the OEM code page 852 the suite's archives use), and what
// kind of entry it is.
struct ZipEntryInfo {
    qint64 index = 0;
    QString name;
    bool folder = false;   // the name ends in "/"
    bool symlink = false;  // stored as a symbolic link by a Unix archiver
    qint64 size = 0;
};

// Reads a zip archive. Throws FileError with a Czech message naming the archive when it cannot
// be opened (missing, not an archive, damaged) or an entry cannot be read.
class ZipReader {
public:
    explicit ZipReader(const QString& path);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    QList<ZipEntryInfo> entries() const;
    QByteArray comment() const;
    // Writes the entry's contents into `target` (a new file, private to its owner; an existing one
    // is replaced); the bytes written. With `max_bytes` at 0 or more, an entry that unpacks to more
    // is stopped there whatever its header says, its file removed, and -1 returned.
    qint64 extract(const ZipEntryInfo& entry, const QString& target, qint64 max_bytes = -1) const;
    // The same into the new file `name` of the open folder `folder_fd` (O_CREAT | O_EXCL |
    // O_NOFOLLOW: nothing standing there is taken over); `shown` names it in a message.
    qint64 extract_at(const ZipEntryInfo& entry, int folder_fd, const QByteArray& name, const QString& shown,
                      qint64 max_bytes = -1) const;

private:
    [[noreturn]] void fail(const QString& reason) const;
    QString path_;
    zip* archive_ = nullptr;
};

} // namespace morvel
