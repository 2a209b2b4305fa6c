#pragma once
#include "platform/firebird/firebird_connection.h"
#include "support/temp_folder.h"

#include <QProcess>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace morvel::test {

// The embedded engine keeps its lock files in a folder of this test run, so that no system folder,
// server or security database is touched. Called before the first attachment of the process.
inline void use_private_firebird_locks() {
    static QTemporaryDir locks(QDir::tempPath() + "/morvel-fb-locks-XXXXXX");
    if (qgetenv("FIREBIRD_LOCK") != locks.path().toLocal8Bit()) qputenv("FIREBIRD_LOCK", locks.path().toLocal8Bit());
}

// A port of 127.0.0.1 where nothing listens: the system hands out a free one, which is let go at once.
inline int unused_local_port() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t length = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length);
    ::close(fd);
    return ntohs(a.sin_port);
}

// A database file of the embedded engine in a folder of its own.
class FirebirdScratch {
public:
    FirebirdScratch() { use_private_firebird_locks(); }
    QString path() const { return folder_.file("cil.fdb"); }
    QString folder() const { return folder_.path(); }
    firebird::ConnectionSettings settings() const {
        firebird::ConnectionSettings s;
        s.database = path();
        return s;
    }
    firebird::Connection create() const { return firebird::Connection::create(settings()); }

    // The statements run by the engine's own command-line tool, an independent reader: its output.
    // The database must not be open in this process (the embedded engine holds the file). Without
    // `attach` the script names its database itself (create database ...).
    QString isql(const QString& script, bool attach = true) const {
        QProcess p;
        QStringList arguments{QStringLiteral("-q"), QStringLiteral("-ch"), QStringLiteral("UTF8")};
        if (attach) arguments << path();
        p.start(QStringLiteral("isql-fb"), arguments);
        p.waitForStarted();
        p.write(script.toUtf8());
        p.closeWriteChannel();
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    }

private:
    TempFolder folder_;
};

} // namespace morvel::test
