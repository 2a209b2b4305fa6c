#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

namespace morvel::launcher {

struct FetchOptions {
    QString ca_file;              // extra trusted certificates; empty uses the system's
    int timeout_ms = 30000;
    qint64 max_bytes = 1 << 20;  // a longer reply is refused
};

// One HTTPS GET at a time, run without blocking: the transfer advances on this thread's event
// loop and `finished` arrives there. Certificates and host names are always verified, redirects
// may only lead to HTTPS, and every request asks caches to pass it on to the server.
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
    static size_t collect(char* data, size_t size, size_t count, void* self);

    void* multi_ = nullptr;
    void* easy_ = nullptr;
    void* headers_ = nullptr;
    QByteArray body_;
    qint64 max_bytes_ = 0;
    bool too_long_ = false;
    QTimer poll_timer_;
};

} // namespace morvel::launcher
