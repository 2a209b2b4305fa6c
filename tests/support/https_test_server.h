#pragma once
#include "support/temp_folder.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace morvel::test {

// An HTTPS server on 127.0.0.1 serving the files of a temporary folder (openssl s_server), with
// a self-signed certificate made for this run and valid for the address 127.0.0.1 only.
// In Files mode a file is the body of a reply "200 OK"; in Replies mode a file is a whole HTTP
// reply (status line, headers, body), so that error statuses can be recorded too.
class HttpsTestServer {
public:
    enum class Mode { Files, Replies };

    explicit HttpsTestServer(Mode mode = Mode::Files) {
        const bool made =
            run("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                            "/CN=Morvel test", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout",
                            folder_.file("key.pem"), "-out", folder_.file("cert.pem")});
        if (!made) return;
        port_ = free_port();
        server_.setWorkingDirectory(folder_.mkdir("www"));
        server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        server_.setStandardOutputFile(QProcess::nullDevice());
        server_.start("openssl", {"s_server", "-quiet", mode == Mode::Files ? "-WWW" : "-HTTP", "-accept",
                                  QString("127.0.0.1:%1").arg(port_), "-cert", folder_.file("cert.pem"),
                                  "-key", folder_.file("key.pem")});
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 10000 && server_.state() != QProcess::NotRunning) {
            if (accepts(port_)) {
                ready_ = true;
                break;
            }
            QThread::msleep(50);
        }
    }
    ~HttpsTestServer() {
        server_.kill();
        server_.waitForFinished();
    }

    bool ready() const { return ready_; }
    QString base_url(const QString& host = "127.0.0.1") const {
        return QString("https://%1:%2").arg(host).arg(port_);
    }
    QString ca_file() const { return folder_.file("cert.pem"); }
    // Puts a file to be served under the path.
    void put(const QString& path, const QByteArray& contents) const {
        folder_.write("www/" + path, contents);
    }
    // Replies mode: puts a whole reply with that status line and a body of that content type.
    void put_reply(const QString& path, const QByteArray& status, const QByteArray& body,
                   const QByteArray& type = "application/json") const {
        put(path, "HTTP/1.0 " + status + "\r\nContent-Type: " + type +
                      "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    }

private:
    static sockaddr_in loopback(quint16 port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return address;
    }
    static quint16 free_port() {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = loopback(0);
        socklen_t size = sizeof address;
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), size);
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
        ::close(fd);
        return ntohs(address.sin_port);
    }
    static bool accepts(quint16 port) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = loopback(port);
        const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        return connected;
    }
    static bool run(const QString& program, const QStringList& arguments) {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, arguments);
        return process.waitForFinished(60000) && process.exitCode() == 0;
    }

    TempFolder folder_;
    QProcess server_;
    quint16 port_ = 0;
    bool ready_ = false;
};

} // namespace morvel::test
