#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

namespace morvel {

// HTTPS GET for every caller of the suite. Certificates and host names are always verified,
// only HTTPS is spoken (redirects included), and every request asks caches to pass it on to
// the server. Replies are kept in memory, never in a file.

struct FetchOptions {
    QString ca_file; // the only certificates trusted; empty trusts the system's authorities
    int timeout_ms = 30000;
    qint64 max_bytes = 1 << 20; // a longer reply is refused
};

struct FetchReply {
    bool ok = false; // a reply with a success status arrived
    long status = 0; // the HTTP status; 0 when no reply arrived
    QByteArray body; // of a successful reply only
    QString error;   // what went wrong, for a message
};

struct FetchTransfer;

// One GET that blocks until the reply or a failure.
FetchReply https_get(const QString& url, const FetchOptions& options = {});

// One GET at a time, run without blocking: the transfer advances on this thread's event loop
// and `finished` arrives there.
class HttpsFetch : public QObject {
    Q_OBJECT
public:
    explicit HttpsFetch(QObject* parent = nullptr);
    ~HttpsFetch() override;

    // Starts a fetch; a fetch still running is dropped without a signal.
    void start(const QString& url, const FetchOptions& options = {});
    bool running() const { return easy_ != nullptr; }

signals:
    void finished(bool ok, const QByteArray& body, const QString& error);

private:
    void poll();
    void drop();

    void* multi_ = nullptr;
    void* easy_ = nullptr;
    std::unique_ptr<FetchTransfer> transfer_;
    QTimer poll_timer_;
};

} // namespace morvel
