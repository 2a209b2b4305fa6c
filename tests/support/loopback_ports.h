#pragma once
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <QString>
#include <QStringList>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace morvel::test {

// What the test servers on 127.0.0.1 share: a free port, whether a port accepts, a helper run.

inline sockaddr_in loopback_address(quint16 port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

inline quint16 free_loopback_port() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = loopback_address(0);
    socklen_t size = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), size);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(fd);
    return ntohs(address.sin_port);
}

inline bool loopback_accepts(quint16 port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = loopback_address(port);
    const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

// Runs a helper program to its end; true when it succeeded.
inline bool run_helper(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    return process.waitForFinished(60000) && process.exitCode() == 0;
}

// Waits until the started server accepts on the port; false when it ended or did not in time.
inline bool wait_for_loopback_server(const QProcess& server, quint16 port, int timeout_ms) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < timeout_ms && server.state() != QProcess::NotRunning) {
        if (loopback_accepts(port)) return true;
        QThread::msleep(50);
    }
    return false;
}

// A certificate authority made for one run, for servers whose certificate it signs.
struct TestAuthority {
    QString key_file, cert_file;
};

inline bool make_test_authority(const TestAuthority& authority) {
    return run_helper("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                                  "/CN=Morvel test authority", "-addext", "basicConstraints=critical,CA:TRUE",
                                  "-addext", "keyUsage=critical,keyCertSign,cRLSign", "-keyout", authority.key_file,
                                  "-out", authority.cert_file});
}

// A certificate valid for the address 127.0.0.1 only, made for one run: self-signed, or signed by
// `signer`.
inline bool make_loopback_certificate(const QString& key_file, const QString& cert_file,
                                      const TestAuthority* signer = nullptr) {
    if (!signer)
        return run_helper("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj",
                                      "/CN=Morvel test", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key_file,
                                      "-out", cert_file});
    const QString request = cert_file + ".csr";
    return run_helper("openssl", {"req", "-new", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=Morvel test",
                                  "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key_file, "-out", request}) &&
           run_helper("openssl", {"x509", "-req", "-in", request, "-CA", signer->cert_file, "-CAkey", signer->key_file,
                                  "-CAcreateserial", "-days", "2", "-copy_extensions", "copy", "-out", cert_file});
}

} // namespace morvel::test
