#pragma once
#include "support/temp_folder.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QString>

namespace morvel::test {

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

struct SevenZip {
    int exit_code = -1;
    QString output;
};

// 7z with its stdin closed, so a password question ends it instead of waiting.
inline SevenZip seven_zip(const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start("7z", arguments);
    process.closeWriteChannel();
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAll())};
}

// A firm written a minute ago with a store marker, a report, an old zip and a file with Czech letters.
inline void make_sample_firm(const TempFolder& data) {
    make_firm(data, "Firma24", {"Ucet/Uctovano.db", "Mzdy/Lide.db"}, QDateTime::currentDateTime().addSecs(-60));
    data.write("Firma24/Ucet/.morvel-store", "");
    data.write("Firma24/Ucet/Sestavy/Rozvaha.txt", "Aktiva celkem 1 250 000,00");
    data.write("Firma24/Ucet/stara_zaloha.ZIP", "zip");
    data.write("Firma24/Účetní poznámky.txt", "příliš žluťoučký kůň");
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
