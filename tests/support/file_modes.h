#pragma once
#include <QFile>
#include <QString>

#include <sys/stat.h>

namespace morvel::test {

// The permission bits of a file or folder as the system keeps them (0600, 0755, ...).
inline int file_mode(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) return -1;
    return int(info.st_mode & 07777);
}

// Sets the umask for the scope of the object, as a user's session would have it.
class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask) : old_(::umask(mask)) {}
    ~ScopedUmask() { ::umask(old_); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t old_;
};

} // namespace morvel::test
