#pragma once
#include "support/loopback_ports.h"
#include "support/temp_folder.h"

#include <QProcess>

namespace morvel::test {

// An HTTPS server on 127.0.0.1 serving the files of a temporary folder (openssl s_server), with
// a certificate made for this run (self-signed, or signed by a test authority) and valid for the
// address 127.0.0.1 only.
// In Files mode a file is the body of a reply "200 OK"; in Replies mode a file is a whole HTTP
// reply (status line, headers, body), so that error statuses can be recorded too.
class HttpsTestServer {
public:
    enum class Mode { Files, Replies };

    explicit HttpsTestServer(Mode mode = Mode::Files, const TestAuthority* signer = nullptr) {
        if (!make_loopback_certificate(folder_.file("key.pem"), folder_.file("cert.pem"), signer)) return;
        port_ = free_loopback_port();
        server_.setWorkingDirectory(folder_.mkdir("www"));
        server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        server_.setStandardOutputFile(QProcess::nullDevice());
        server_.start("openssl", {"s_server", "-quiet", mode == Mode::Files ? "-WWW" : "-HTTP", "-accept",
                                  QString("127.0.0.1:%1").arg(port_), "-cert", folder_.file("cert.pem"),
                                  "-key", folder_.file("key.pem")});
        ready_ = wait_for_loopback_server(server_, port_, 10000);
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
    TempFolder folder_;
    QProcess server_;
    quint16 port_ = 0;
    bool ready_ = false;
};

} // namespace morvel::test
