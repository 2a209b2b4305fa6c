#pragma once
#include <QString>

#include <string>
#include <sys/types.h>

namespace morvel::store {

// A folder the database engine works in, opened once and held while the object lives. The engine
// must be given names, but the store has its file calls replaced (engine_file_calls.h): a name
// directly in a held folder (a table, its "-journal", the store's own files, the folder itself
// for a sync) is reached relative to the held descriptor, never through the folder's path, so a
// co-worker who renames the folder, or puts a link or a folder of his at its name, moves no file
// the engine opens; a file there is opened without following a link and without waiting on a
// FIFO, and anything but a regular file is refused with a message naming it.
//
// To let the engine open names under a folder: hold it (`open`, or `adopt` a descriptor already
// open, such as a staging folder made just now), give the engine `enginePath(name)`, and keep the
// object while the engine works there. A Database holds its own folder and the folders of its
// linked tables. Within one program a path stands for the folder held last under it.
class HeldFolder {
public:
    HeldFolder() = default;
    // Opens `folder` (the links of its path resolved: a firm moved away by the user's own link; a
    // link at its own name not followed). Holds nothing where the folder is missing or this user
    // may not read it (names then go by path); throws StoreError where something else than a
    // folder stands at its name.
    static HeldFolder open(const QString& folder);
    // Holds the open folder `folder_fd` (duplicated) for the path `folder`; nothing when it is -1.
    static HeldFolder adopt(int folder_fd, const QString& folder);
    ~HeldFolder();
    HeldFolder(HeldFolder&& other) noexcept;
    HeldFolder& operator=(HeldFolder&& other) noexcept;
    HeldFolder(const HeldFolder&) = delete;
    HeldFolder& operator=(const HeldFolder&) = delete;

    bool held() const { return fd_ >= 0; }
    int fd() const { return fd_; }  // valid while the object lives
    // Whether `folder` is the path this object was made for (as given, not resolved).
    bool isFor(const QString& folder) const;
    // The name the engine is given for the file `name` of the folder.
    QString enginePath(const QString& name) const;

private:
    static HeldFolder hold(int folder_fd, const QString& folder, const QString& real);
    void release();

    std::string key_;  // the resolved path the engine's calls are matched by
    QString given_;    // the path as the caller gave it, cleaned
    int fd_ = -1;
    dev_t device_ = 0;
    ino_t inode_ = 0;
};

} // namespace morvel::store
