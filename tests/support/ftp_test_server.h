#pragma once
#include "support/loopback_ports.h"
#include "support/temp_folder.h"

#include <QProcess>

namespace morvel::test {

// An FTP server on 127.0.0.1 (Python's pyftpdlib) with one user whose login folder is `root()`.
// In Tls mode it speaks only explicit TLS, with a certificate made for this run (self-signed, or
// signed by a test authority) and valid for the address 127.0.0.1 only; in Plain mode it offers
// no TLS at all.
class FtpTestServer {
public:
    enum class Mode { Tls, Plain };

    explicit FtpTestServer(Mode mode = Mode::Tls, const TestAuthority* signer = nullptr) {
        if (mode == Mode::Tls && !make_loopback_certificate(folder_.file("key.pem"), folder_.file("cert.pem"), signer))
            return;
        if (mode == Mode::Tls) folder_.write("cert-and-key.pem", folder_.read("cert.pem") + folder_.read("key.pem"));
        port_ = free_loopback_port();
        const char* script = R"PY(
import sys, logging
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.servers import FTPServer
port, root, user, password, tls, cert = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5], sys.argv[6]
logging.basicConfig(level=logging.CRITICAL)
authorizer = DummyAuthorizer()
authorizer.add_user(user, password, root, perm='elradfmw')
if tls == '1':
    from pyftpdlib.handlers import TLS_FTPHandler as Handler, TLS_DTPHandler
    # libcurl secures a passive data connection before it sends the transfer command; the stock
    # handler takes such an early, idle connection for a closed one.
    class DTP(TLS_DTPHandler):
        def readable(self):
            if self._ssl_accepting or self._ssl_closing:
                return True
            if not self.receive and not self._initialized:
                return False
            return self.receive
    Handler.dtp_handler = DTP
    Handler.certfile = cert
    Handler.tls_control_required = True
    Handler.tls_data_required = True
else:
    from pyftpdlib.handlers import FTPHandler as Handler
Handler.authorizer = authorizer
FTPServer(('127.0.0.1', int(port)), Handler).serve_forever()
)PY";
        server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        server_.setStandardOutputFile(QProcess::nullDevice());
        server_.start("/usr/bin/python3", {"-c", script, QString::number(port_), folder_.mkdir("root"), user(),
                                           password(), mode == Mode::Tls ? "1" : "0", folder_.file("cert-and-key.pem")});
        ready_ = wait_for_loopback_server(server_, port_, 15000);
    }
    ~FtpTestServer() {
        server_.kill();
        server_.waitForFinished();
    }

    bool ready() const { return ready_; }
    quint16 port() const { return port_; }
    QString user() const { return "pobocka"; }
    QString password() const { return "Tajne:heslo@1"; }
    QString ca_file() const { return folder_.file("cert.pem"); }
    QString root() const { return folder_.file("root"); }

private:
    TempFolder folder_;
    QProcess server_;
    quint16 port_ = 0;
    bool ready_ = false;
};

} // namespace morvel::test
