#pragma once
#include "support/temp_folder.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QString>

namespace morvel::test {

// Sets a file's last-write time (the file must exist).
inline void set_written(const QString& path, const QDateTime& moment) {
    QFile file(path);
    file.open(QIODevice::ReadWrite);
    file.setFileTime(moment, QFileDevice::FileModificationTime);
}

// A firm folder under `data_root` with Firma/Setup.Db and the given tables, all written at `moment`.
inline void make_firm(const TempFolder& folder, const QString& firm, const QStringList& tables,
                      const QDateTime& moment) {
    folder.write(firm + "/Firma/Setup.Db", "setup");
    set_written(folder.file(firm + "/Firma/Setup.Db"), moment);
    for (const QString& table : tables) {
        folder.write(firm + "/" + table, "table " + table.toUtf8());
        set_written(folder.file(firm + "/" + table), moment);
    }
}

// An executable script in the folder (run through its #! line, never through a shell string).
inline QString write_script(const TempFolder& folder, const QString& relative, const QByteArray& body) {
    folder.write(relative, "#!/bin/sh\n" + body);
    QFile::setPermissions(folder.file(relative), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return folder.file(relative);
}

// Lets events through until the condition holds or the time is up; the condition's last value.
template <typename Condition> bool wait_until(Condition condition, int milliseconds = 20000) {
    QElapsedTimer waited;
    waited.start();
    while (!condition() && waited.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

} // namespace morvel::test
