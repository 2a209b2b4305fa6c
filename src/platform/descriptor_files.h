#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

#include <sys/types.h>
#include <utility>

namespace morvel {

// Where others can write (a firm's folders in group mode, a shared outputs folder), a name looked
// at and then opened may meanwhile stand for a link, a FIFO or a huge file a co-worker put there.
// What is opened there is opened once, by descriptor, relative to a folder opened once, never
// following a link and never waiting on a FIFO.

// An open descriptor, closed with the object.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        if (this != &other) reset(std::exchange(other.fd_, -1));
        return *this;
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    int release() { return std::exchange(fd_, -1); }
    void reset(int fd = -1);

private:
    int fd_ = -1;
};

// Opens the folder `path`; a link at its last name is not followed (ELOOP or ENOTDIR in errno).
Descriptor open_folder_fd(const QString& path);
// Opens the folder `name` of the open folder `folder_fd`, not following a link there.
Descriptor open_folder_fd_at(int folder_fd, const QByteArray& name);

// A firm's or a module's folder: opened when it is a folder, or a link that this user made to a
// folder of this user's (a firm moved to another disk); another link is refused with `fault`
// naming it and its target ("Složka … je odkaz na …, který jste nezaložili vy: …").
Descriptor open_own_folder(const QString& path, QString* fault);

// What a file of a folder others can write (a record, a journal, a holder record) held: read only
// when it is a regular file of at most `max_bytes`, opened without following a link and without
// waiting on a FIFO. `missing` when nothing stands at the name; otherwise `fault` tells why
// nothing was read.
// A record or journal of the suite's is far smaller: a larger file there is no record of ours.
constexpr qint64 kLargestRecordFile = 16 * 1024 * 1024;

struct RegularFileRead {
    QByteArray bytes;
    bool missing = false;
    QString fault;
    bool read() const { return !missing && fault.isEmpty(); }
};
RegularFileRead read_regular_file(const QString& path, qint64 max_bytes);
// The bytes of such a file, nothing when none stands at `path` (or `path` is empty): a link, a FIFO,
// a folder, a file above `max_bytes` or one that cannot be read throws FileError naming it, so
// that what compares files never waits on one nor takes another's for an empty one.
QByteArray regular_file_bytes(const QString& path, qint64 max_bytes = kLargestRecordFile);
// The same for a settings file, which the user may have made a link of their own: such a link
// (to a file of the user's) is followed, another user's is refused.
RegularFileRead read_settings_file(const QString& path, qint64 max_bytes);
RegularFileRead read_regular_file_at(int folder_fd, const QByteArray& name, const QString& shown_path,
                                     qint64 max_bytes);

// Opens a file of a folder others can write for reading, checked to be a regular file: -1 with
// `fault` set otherwise (or errno ENOENT and no fault when it is missing).
int open_regular_file_at(int folder_fd, const QByteArray& name, const QString& shown_path, QString* fault);

// What the link `name` of the open folder `folder_fd` names, as it is written in the link (read,
// never followed); "?" when it cannot be read.
QString link_text_at(int folder_fd, const QByteArray& name);

// The names in the open folder `folder_fd` ("." and ".." left out), read through a descriptor of
// their own; empty when it cannot be read.
QList<QByteArray> entry_names_at(int folder_fd);

// Opens the folder `relative` ("Mzdy/Banka") below the open folder `root_fd`, each folder on the way
// opened through its parent without following a link; `root_fd` itself again for an empty one.
Descriptor open_folder_below(int root_fd, const QString& relative);

// Opens the file `relative` ("Mzdy/Banka/platby.kpc") below the open folder `root_fd` for reading,
// each folder on the way opened through its parent without following a link, the file itself as
// open_regular_file_at does: a folder swapped for a link meanwhile leads nowhere. -1 with `fault`.
int open_regular_file_below(int root_fd, const QString& relative, const QString& shown_path, QString* fault);

// Copies what the open file `from_fd` holds into the new file `to` (never through what stands
// there), with the private modes; false with errno.
bool copy_into_new_file(int from_fd, const QString& to);
// The same into the new file `name` of the open folder `folder_fd`.
bool copy_into_new_file_at(int from_fd, int folder_fd, const QByteArray& name);
// The same into the file `to` this program has just made (its content replaced), never through a
// link planted there; false with errno.
bool copy_into_made_file(int from_fd, const QString& to);

// Copies what the open file `from_fd` holds from where it stands into the open file `to_fd`; false
// with errno.
bool copy_between_files(int from_fd, int to_fd);

// Creates `name` in the open folder `folder_fd` for writing, never taking over what stands there
// (O_CREAT | O_EXCL | O_NOFOLLOW), with `mode` exactly, whatever the umask; -1 with errno.
Descriptor create_new_file_at(int folder_fd, const QByteArray& name, mode_t mode);

// Whether the name `path` (its last name not followed) still stands for the open file `fd`.
bool name_stands_for(const QByteArray& path, int fd);
// The same for the entry `name` of the open folder `folder_fd`.
bool name_stands_for_at(int folder_fd, const QByteArray& name, int fd);

// Writes all of `bytes` to the open file and syncs it; false with errno.
bool write_all(int fd, const QByteArray& bytes);

// Syncs the folder that holds `path`, so that a rename to that name reaches the disk before the
// caller counts on it.
void sync_folder_of(const QString& path);

// The path of `file` with the links of its folder resolved and its last name as it is: a library
// told not to follow links at all (the database engine) reaches a firm moved away by a link of
// the user's own, and still refuses a link planted at the file's name.
QString real_folder_path(const QString& file);

// The system's reason for `error`, in the user's language.
QString system_reason(int error);

} // namespace morvel
