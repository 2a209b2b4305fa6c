#pragma once
#include "platform/descriptor_files.h"

#include <QString>

namespace morvel {

// A fresh folder of this user's alone in the system's temporary folder, held by its descriptor
// while the object lives and removed with it (never through a link). What must lie where no
// co-worker can reach it (the copies an archive is packed from, a file a library writes by its
// name) goes here, never into a folder others can write: there a folder of ours can be renamed
// aside and one of links put in its place. The system's temporary folder keeps each user's
// entries their own (its sticky bit), and mkdtemp makes the folder 0700 whatever the umask.
class PrivateTemporaryFolder {
public:
    // `prefix` starts the folder's name (".morvel-kopie-"); isValid() tells whether it was made.
    explicit PrivateTemporaryFolder(const QString& prefix);
    ~PrivateTemporaryFolder();
    PrivateTemporaryFolder(const PrivateTemporaryFolder&) = delete;
    PrivateTemporaryFolder& operator=(const PrivateTemporaryFolder&) = delete;

    bool isValid() const { return fd_.valid(); }
    QString errorString() const { return error_; }  // why it could not be made
    QString path() const { return path_; }          // for messages and for a library given a name
    int fd() const { return fd_.get(); }            // what the work inside goes through

private:
    QString path_;
    Descriptor fd_;
    QString error_;
};

} // namespace morvel
