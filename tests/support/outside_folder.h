#pragma once
#include "support/temp_folder.h"

#include <QDir>
#include <QFile>
#include <QString>

namespace morvel::test {

// A folder of someone else's beside the firm, holding one file: links to it are planted where the
// suite deletes or replaces its own folders, and it must come out of every run as it went in.
class OutsideFolder {
public:
    explicit OutsideFolder(const TempFolder& temp, const QString& name = QStringLiteral("cizi"))
        : path_(temp.mkdir(name)) {
        QFile file(QDir(path_).filePath(QStringLiteral("dopis.txt")));
        file.open(QIODevice::WriteOnly);
        file.write(contents());
    }
    QString path() const { return path_; }
    QString file() const { return QDir(path_).filePath(QStringLiteral("dopis.txt")); }
    static QByteArray contents() { return "cizi dopis, nemazat"; }

    // A link to the folder at `at`; false when it cannot be made.
    bool plantAt(const QString& at) const { return QFile::link(path_, at); }

    // Whether the folder holds its one file with its bytes, and nothing else.
    bool untouched() const {
        QFile file(this->file());
        return QDir(path_).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden) ==
                   QStringList{QStringLiteral("dopis.txt")} &&
               file.open(QIODevice::ReadOnly) && file.readAll() == contents();
    }

private:
    QString path_;
};

} // namespace morvel::test
