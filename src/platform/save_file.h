#pragma once
#include <QFile>
#include <QString>

#include <memory>

namespace morvel {

class PrivateTemporaryFolder;

// A file written whole beside its name and renamed over it by `commit`, as QSaveFile does, except
// that what stands at the name is replaced, never written through: a link a co-worker planted
// there (to the clerk's ~/.bashrc, say) is itself replaced by the file, its target left untouched.
// The temporary lies in the name's own folder, so the rename is one step and the file takes that
// folder's group where the folder hands its group down. A new file starts with the private modes;
// one replacing a plain file starts with that file's modes (open_private_for_writing narrows them).
// Without `commit` nothing changes at the name and the temporary is removed.
class SaveFile : public QFile {
public:
    explicit SaveFile(const QString& path);
    ~SaveFile() override;
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    // Opens the temporary for writing (WriteOnly or ReadWrite); false when it cannot be made.
    bool open(OpenMode mode) override;
    // The name written, not the temporary's.
    QString fileName() const override;
    void setFileName(const QString& path);

    // Flushes the temporary to the disk and renames it over the name; false, with the name as it
    // was and errorString() telling why, when anything of it failed.
    bool commit();
    // Throws the temporary away; the name stays as it was.
    void cancelWriting();

private:
    bool fail(const QString& reason);
    void drop_temporary();

    QString target_;
    QString temporary_;
};

// The same for a library that writes a file by its name and would follow a link there (the
// spreadsheet writer, the printer's PDF engine): `path()` lies in a PrivateTemporaryFolder,
// outside any folder others can write, so no one can plant anything there nor rename it aside;
// `commit` puts the finished file at the name as
// SaveFile does, with the private modes. Without `commit` the name stays as it was.
class SaveFileName {
public:
    // Throws FileError when the folder beside the name cannot be made.
    explicit SaveFileName(const QString& path);
    ~SaveFileName();
    SaveFileName(const SaveFileName&) = delete;
    SaveFileName& operator=(const SaveFileName&) = delete;

    const QString& path() const { return staged_; }
    // False, with the reason in `reason`, when the file is missing or cannot be put in place.
    bool commit(QString* reason = nullptr);

private:
    void drop_folder();

    QString target_;
    std::unique_ptr<PrivateTemporaryFolder> folder_;
    QString staged_;
};

} // namespace morvel
