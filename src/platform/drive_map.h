#pragma once
#include <QChar>
#include <QMap>
#include <QString>

namespace morvel {

// Drive letters that stored paths may begin with ("K:", "K:\Data\x"), mapped to mounted folders
// by the section [Jednotky] of Morvel.ini ("K=/mnt/ucetni"). Fields of fixed room keep the
// stored form; everything that opens a file resolves it here first.
class DriveMap {
public:
    DriveMap() = default;
    // Reads [Jednotky] of the ini file at `ini_path`; a missing file or section maps nothing.
    static DriveMap load(const QString& ini_path);

    void set_folder(QChar letter, const QString& folder);
    QString folder(QChar letter) const;  // empty when the letter is not mapped
    bool empty() const { return folders_.isEmpty(); }

    // The native path of a stored path that begins with a mapped letter, backslashes turned into
    // slashes; any other path comes back as it was.
    QString resolve(const QString& stored) const;

    // The stored form of a native path: a path inside a mapped folder becomes letter + ":" and the
    // rest with backslashes (the longest mapped folder wins); other paths come back as they were.
    QString to_stored(const QString& native) const;

private:
    QMap<QChar, QString> folders_;
};

// The letter of a path that begins with "X:" (any case), else a null QChar.
QChar drive_letter_of(const QString& path);

// The path to keep in a field of `room` characters: `native` itself, or its drive-letter form when
// only that fits. Empty `error` when it fits, else the Czech message that refuses it.
struct StoredPath {
    QString path;
    QString error;
};
StoredPath fit_path_to_room(const DriveMap& drives, const QString& native, int room);

} // namespace morvel
