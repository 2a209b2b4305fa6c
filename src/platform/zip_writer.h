#pragma once
#include "platform/archive_folder_lock.h"

#include <QByteArray>
#include <QString>

#include <functional>

struct zip;

namespace morvel {

// The bytes and flag under which a zip entry name is stored: in the OEM code page (852) where it
// holds every character, as the suite's archives always had it; otherwise in UTF-8 with the
// zip's UTF-8 flag, so that no name comes back garbled ("Účetní sestava – řádky.txt").
struct ZipEntryName {
    QByteArray bytes;
    bool utf8 = false;
};
ZipEntryName zip_entry_name(const QString& relative);

// A zip archive written under a temporary name ("<path>.part") and renamed into place by
// commit(), so that no half-written archive ever carries the final name; an archive that is not
// committed is removed, and what a killed writer left beside archives of the same kind is removed
// by the next writer in that folder. Entries are deflated at the fastest level. Throws FileError with a Czech
// message naming the archive.
class ZipWriter {
public:
    explicit ZipWriter(const QString& path);
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    void set_comment(const QByteArray& comment);
    void add_folder(const QString& relative);
    // The file `source` ("Ucet/Uctovano.db") below the open folder `folder_fd`, stored as the
    // entry `relative`, with its contents as they are when commit() reads it; AES-256 when a
    // password is given. It is reached as descriptor_files.h opens a file below a folder (no link
    // followed on the way, a regular file only, no wait on a FIFO) and held open only while it is
    // read, so that a firm of many files stays far within the open-file limit. `folder_fd` stays
    // open until commit().
    void add_file(int folder_fd, const QString& source, const QString& relative, const QByteArray& password = {});

    enum class Existing { Replace, Keep };
    // Writes the archive (progress 0-100) and renames it to its name; with Existing::Keep an
    // archive of that name is never replaced (the commit fails instead).
    void commit(Existing existing, const std::function<void(int)>& progress = {});

private:
    [[noreturn]] void fail(const QString& reason);
    QString path_;
    QString partial_;
    QString sourceFault_;  // why an entry's file could not be read, for the message
    ArchiveFolderLock folderLock_;  // held while writing; the first writer sweeps a killed one's files
    zip* archive_ = nullptr;
};

} // namespace morvel
