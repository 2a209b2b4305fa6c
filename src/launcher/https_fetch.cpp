#include "launcher/https_fetch.h"

#include <curl/curl.h>

namespace morvel::launcher {

namespace {
CURLM* as_multi(void* p) { return static_cast<CURLM*>(p); }
CURL* as_easy(void* p) { return static_cast<CURL*>(p); }
} // namespace

HttpsFetch::HttpsFetch(QObject* parent) : QObject(parent) {
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    Q_UNUSED(initialised);
    multi_ = curl_multi_init();
    poll_timer_.setInterval(20);
    connect(&poll_timer_, &QTimer::timeout, this, &HttpsFetch::poll);
}

HttpsFetch::~HttpsFetch() {
    drop();
    curl_multi_cleanup(as_multi(multi_));
}

void HttpsFetch::drop() {
    poll_timer_.stop();
    if (easy_) {
        curl_multi_remove_handle(as_multi(multi_), as_easy(easy_));
        curl_easy_cleanup(as_easy(easy_));
        easy_ = nullptr;
    }
    if (headers_) curl_slist_free_all(static_cast<curl_slist*>(headers_));
    headers_ = nullptr;
}

size_t HttpsFetch::collect(char* data, size_t size, size_t count, void* self) {
    auto* fetch = static_cast<HttpsFetch*>(self);
    const size_t bytes = size * count;
    if (fetch->body_.size() + qint64(bytes) > fetch->max_bytes_) {
        fetch->too_long_ = true;
        return 0;  // ends the transfer with a write error
    }
    fetch->body_.append(data, qsizetype(bytes));
    return bytes;
}

void HttpsFetch::start(const QString& url, const FetchOptions& options) {
    drop();
    body_.clear();
    too_long_ = false;
    max_bytes_ = options.max_bytes;
    CURL* easy = curl_easy_init();
    easy_ = easy;
    const QByteArray address = url.toUtf8();
    curl_easy_setopt(easy, CURLOPT_URL, address.constData());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, long(options.timeout_ms));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpsFetch::collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    if (!options.ca_file.isEmpty()) {
        const QByteArray ca = options.ca_file.toLocal8Bit();
        curl_easy_setopt(easy, CURLOPT_CAINFO, ca.constData());  // copied by libcurl
    }
    curl_slist* headers = curl_slist_append(nullptr, "Cache-Control: no-cache");
    headers = curl_slist_append(headers, "Pragma: no-cache");
    headers_ = headers;
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_multi_add_handle(as_multi(multi_), easy);
    poll_timer_.start();
    poll();
}

void HttpsFetch::poll() {
    if (!easy_) return;
    int still_running = 0;
    curl_multi_perform(as_multi(multi_), &still_running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(as_multi(multi_), &queued)) {
        if (message->msg != CURLMSG_DONE || message->easy_handle != as_easy(easy_)) continue;
        const CURLcode code = message->data.result;
        const bool ok = code == CURLE_OK;
        const QString error = ok ? QString()
                              : too_long_ ? QStringLiteral("Odpověď serveru je příliš dlouhá.")
                                          : QString::fromUtf8(curl_easy_strerror(code));
        const QByteArray body = ok ? body_ : QByteArray();
        drop();
        emit finished(ok, body, error);
        return;
    }
}

} // namespace morvel::launcher
