#include "shared/core/https_get.h"

#include "shared/core/curl_trust.h"

#include <curl/curl.h>

namespace morvel {

// What one request keeps while it runs: its body so far and the options libcurl points at.
struct FetchTransfer {
    QByteArray body;
    qint64 max_bytes = 0;
    bool too_long = false;
    QByteArray url;
    QByteArray ca_file;
    curl_slist* headers = nullptr;

    ~FetchTransfer() { curl_slist_free_all(headers); }

    static size_t collect(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<FetchTransfer*>(self);
        const size_t bytes = size * count;
        if (t->body.size() + qint64(bytes) > t->max_bytes) {
            t->too_long = true;
            return 0; // ends the transfer with a write error
        }
        t->body.append(data, qsizetype(bytes));
        return bytes;
    }

    // A handle set up for a verified HTTPS GET that collects into this transfer.
    CURL* make_handle(const QString& address, const FetchOptions& options) {
        static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        Q_UNUSED(initialised);
        max_bytes = options.max_bytes;
        url = address.toUtf8();
        ca_file = options.ca_file.toLocal8Bit();
        CURL* easy = curl_easy_init();
        curl_easy_setopt(easy, CURLOPT_URL, url.constData());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
        curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, long(options.timeout_ms));
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &FetchTransfer::collect);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        trust_only_certificates_of(easy, ca_file);
        headers = curl_slist_append(headers, "Cache-Control: no-cache");
        headers = curl_slist_append(headers, "Pragma: no-cache");
        headers = curl_slist_append(headers, "Accept: application/json, text/plain, */*");
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        return easy;
    }

    FetchReply reply(CURL* easy, CURLcode code) const {
        FetchReply r;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &r.status);
        r.ok = code == CURLE_OK;
        if (r.ok)
            r.body = body;
        else if (too_long)
            r.error = QStringLiteral("Odpověď serveru je příliš dlouhá.");
        else
            r.error = QString::fromUtf8(curl_easy_strerror(code));
        return r;
    }
};

FetchReply https_get(const QString& url, const FetchOptions& options) {
    FetchTransfer transfer;
    CURL* easy = transfer.make_handle(url, options);
    const CURLcode code = curl_easy_perform(easy);
    FetchReply reply = transfer.reply(easy, code);
    curl_easy_cleanup(easy);
    return reply;
}

namespace {
CURLM* as_multi(void* p) {
    return static_cast<CURLM*>(p);
}
CURL* as_easy(void* p) {
    return static_cast<CURL*>(p);
}
} // namespace

HttpsFetch::HttpsFetch(QObject* parent) : QObject(parent) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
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
    transfer_.reset();
}

void HttpsFetch::start(const QString& url, const FetchOptions& options) {
    drop();
    transfer_ = std::make_unique<FetchTransfer>();
    easy_ = transfer_->make_handle(url, options);
    curl_multi_add_handle(as_multi(multi_), as_easy(easy_));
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
        const FetchReply reply = transfer_->reply(as_easy(easy_), message->data.result);
        drop();
        emit finished(reply.ok, reply.body, reply.error);
        return;
    }
}

} // namespace morvel
