#pragma once
#include "platform/store/database.h"
#include "support/co_worker.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QString>

#include <sys/stat.h>
#include <unistd.h>

namespace morvel::test {

// Gives the folder `path` and everything in it to the clerk's account, as the clerk's program in
// group mode made it: folders 0770, files 0660, the group the test's own.
inline void hand_to_clerk(const QString& path) {
    const auto give = [](const QString& entry, bool folder) {
        ::chown(QFile::encodeName(entry).constData(), kClerkAccount, ::getegid());
        ::chmod(QFile::encodeName(entry).constData(), folder ? 0770 : 0660);
    };
    give(path, true);
    QDirIterator it(path, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        give(it.filePath(), it.fileInfo().isDir());
    }
}

// A firm of the clerk's alone beside the office's shared folders: a folder only the clerk's account
// may enter, whose Ucet holds a table (under a name a branch's archive carries too) and a settings
// file with the clerk's key. `untouched` tells whether every entry of it is as it was made, byte
// for byte and with its modes, and nothing came in; `leaked_into` whether some bytes hold any of it.
class ClerksPrivateFirm {
public:
    // In the folder of the test `temp`, which the clerk's account may enter.
    explicit ClerksPrivateFirm(const TempFolder& temp) : path_(temp.mkdir(QStringLiteral("soukroma"))) {
        temp.mkdir(QStringLiteral("soukroma/Ucet"));
        {
            store::Database db(ledger());
            db.createTable(store::TableBuilder(QStringLiteral("Setup")).text(QStringLiteral("Adr1"), 60).build());
            db.insert(QStringLiteral("Setup"), {{QStringLiteral("Adr1"), QString::fromLatin1(kRowMarker)}});
            db.createTable(store::TableBuilder(QStringLiteral("Probe")).text(QStringLiteral("Text"), 60).build());
            db.insert(QStringLiteral("Probe"), {{QStringLiteral("Text"), QString::fromLatin1(kRowMarker)}});
        }
        temp.write(QStringLiteral("soukroma/Ucet/Firma.ini"), QByteArray("[klic]\nsoukromy=") + kKeyMarker + '\n');
        // The store's own files of the making go; what stays is the clerk's private firm.
        for (const QString& entry : QDir(ledger()).entryList(QDir::Files | QDir::Hidden))
            if (entry.startsWith(QLatin1String(".morvel-store"))) QFile::remove(QDir(ledger()).filePath(entry));
        hand_to_clerk(path_);
        for (const QString& folder : {path_, ledger()}) ::chmod(QFile::encodeName(folder).constData(), 0700);
        for (const QString& entry : QDir(ledger()).entryList(QDir::Files | QDir::Hidden))
            ::chmod(QFile::encodeName(QDir(ledger()).filePath(entry)).constData(), 0600);
        made_ = state();
    }

    QString path() const { return path_; }
    QString ledger() const { return path_ + QStringLiteral("/Ucet"); }
    bool untouched() const { return state() == made_; }
    static bool leaked_into(const QByteArray& bytes) { return bytes.contains(kRowMarker) || bytes.contains(kKeyMarker); }

    // Every entry under the firm with its owner, modes and (for a file) contents, looked at
    // without following a link.
    QMap<QString, QByteArray> state() const {
        QMap<QString, QByteArray> entries;
        QDirIterator it(path_, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            struct stat info {};
            ::lstat(QFile::encodeName(it.filePath()).constData(), &info);
            QByteArray seen = QByteArray::number(info.st_uid) + ' ' + QByteArray::number(info.st_mode, 8) + '\n';
            if (S_ISREG(info.st_mode)) {
                QFile file(it.filePath());
                if (file.open(QIODevice::ReadOnly)) seen += file.readAll();
            }
            entries.insert(QDir(path_).relativeFilePath(it.filePath()), seen);
        }
        return entries;
    }

    static constexpr const char* kRowMarker = "SOUKROMY-RADEK-UREDNICE";
    static constexpr const char* kKeyMarker = "SOUKROMY-KLIC-UREDNICE";

private:
    QString path_;
    QMap<QString, QByteArray> made_;
};

// What every entry of an archive holds, one after another, as unzip reads it (7z for an encrypted
// one, with its password).
inline QByteArray archive_contents(const QString& archive, const QString& password = {}) {
    QProcess reader;
    if (password.isEmpty()) reader.start(QStringLiteral("unzip"), {QStringLiteral("-p"), archive});
    else reader.start(QStringLiteral("7z"), {QStringLiteral("e"), QStringLiteral("-so"), QStringLiteral("-p") + password, archive});
    reader.waitForFinished(60000);
    return reader.readAllStandardOutput();
}

} // namespace morvel::test
