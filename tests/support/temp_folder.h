#pragma once
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace morvel::test {

// Sets a file's last-write time (the file must exist); false when it could not.
inline bool set_written(const QString& path, const QDateTime& moment) {
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.setFileTime(moment, QFileDevice::FileModificationTime);
}

// A private folder for one test, removed afterwards; tests never touch the user's home.
class TempFolder {
public:
    TempFolder() : dir_(QDir::tempPath() + "/morvel-test-XXXXXX") {}
    QString path() const { return dir_.path(); }
    QString file(const QString& relative) const { return dir_.filePath(relative); }
    QString mkdir(const QString& relative) const {
        QDir().mkpath(dir_.filePath(relative));
        return dir_.filePath(relative);
    }
    void write(const QString& relative, const QByteArray& bytes) const {
        QFile f(file(relative));
        QDir().mkpath(QFileInfo(f).absolutePath());
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    }
    QByteArray read(const QString& relative) const {
        QFile f(file(relative));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

private:
    QTemporaryDir dir_;
};

} // namespace morvel::test
