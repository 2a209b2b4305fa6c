#include "shared/core/ftp_transfer.h"

#include "platform/private_files.h"
#include "platform/save_file.h"
#include "shared/core/curl_trust.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <curl/curl.h>

namespace morvel {

namespace {

// What one transfer keeps while it runs; libcurl's callbacks reach it through their user pointer.
struct FtpJob {
    QFile* source = nullptr;
    SaveFile* target = nullptr;
    const FtpProgress* progress = nullptr;
    bool write_failed = false;
    QByteArray url, user, password, ca_file;

    static size_t read(char* buffer, size_t size, size_t count, void* self) {
        const qint64 got = static_cast<FtpJob*>(self)->source->read(buffer, qint64(size * count));
        return got < 0 ? CURL_READFUNC_ABORT : size_t(got);
    }
    static size_t write(char* data, size_t size, size_t count, void* self) {
        auto* job = static_cast<FtpJob*>(self);
        const qint64 bytes = qint64(size * count);
        if (job->target->write(data, bytes) != bytes) {
            job->write_failed = true;
            return 0;
        }
        return size_t(bytes);
    }
    static int transfer_info(void* self, curl_off_t down_total, curl_off_t down_now, curl_off_t up_total,
                             curl_off_t up_now) {
        const auto* job = static_cast<FtpJob*>(self);
        if (!job->progress || !*job->progress) return 0;
        const bool upload = job->source != nullptr;
        return (*job->progress)(upload ? up_now : down_now, upload ? up_total : down_total) ? 0 : 1;
    }
};

QUrl site_url(const FtpSite& site, const QString& remote_name) {
    QUrl url;
    url.setScheme(QStringLiteral("ftp"));
    url.setHost(site.host.trimmed());
    url.setPort(site.port);
    url.setPath(QLatin1Char('/') + remote_name);
    return url;
}

CURL* make_handle(FtpJob& job, const FtpSite& site, const QString& remote_name) {
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    Q_UNUSED(initialised);
    job.url = site_url(site, remote_name).toEncoded();
    job.user = site.user.toUtf8();
    job.password = site.password.toUtf8();
    job.ca_file = QFile::encodeName(site.ca_file);
    CURL* easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_URL, job.url.constData());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(easy, CURLOPT_USERNAME, job.user.constData());
    curl_easy_setopt(easy, CURLOPT_PASSWORD, job.password.constData());
    curl_easy_setopt(easy, CURLOPT_IPRESOLVE, long(CURL_IPRESOLVE_V4));
    curl_easy_setopt(easy, CURLOPT_FTP_USE_EPSV, 1L);
    curl_easy_setopt(easy, CURLOPT_TRANSFERTEXT, 0L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(qMin(site.timeout_ms, 30000)));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, long(site.timeout_ms));
    curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
    if (!site.plain) {
        curl_easy_setopt(easy, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
        curl_easy_setopt(easy, CURLOPT_FTPSSLAUTH, long(CURLFTPAUTH_TLS));
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
        trust_only_certificates_of(easy, job.ca_file);
    }
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &FtpJob::transfer_info);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &job);
    return easy;
}

FtpResult finish(CURL* easy, CURLcode code) {
    FtpResult result;
    result.ok = code == CURLE_OK;
    if (!result.ok) result.error = QString::fromUtf8(curl_easy_strerror(code));
    curl_easy_cleanup(easy);
    return result;
}

FtpResult refused_name(const QString& name) {
    return {false, QStringLiteral("Název souboru %1 nelze použít na FTP serveru.").arg(name)};
}

} // namespace

void set_ftp_host(FtpSite& site, const QString& host_text) {
    const QString text = host_text.trimmed();
    const qsizetype colon = text.lastIndexOf(u':');
    bool numeric = false;
    const int port = colon > 0 ? text.mid(colon + 1).toInt(&numeric) : 0;
    if (numeric && port > 0 && port < 65536 && text.count(u':') == 1) {
        site.host = text.left(colon);
        site.port = port;
    } else {
        site.host = text;
        site.port = 21;
    }
}

bool is_plain_remote_name(const QString& name) {
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
    for (const QChar c : name)
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7f) return false;
    return true;
}

FtpResult ftp_check_login(const FtpSite& site) {
    FtpJob job;
    CURL* easy = make_handle(job, site, QString());
    curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    return finish(easy, curl_easy_perform(easy));
}

FtpResult ftp_upload(const FtpSite& site, const QString& local_file, const QString& remote_name,
                     const FtpProgress& progress) {
    if (!is_plain_remote_name(remote_name)) return refused_name(remote_name);
    QFile source(local_file);
    if (!source.open(QIODevice::ReadOnly)) return {false, QStringLiteral("Soubor %1 nelze číst.").arg(local_file)};
    FtpJob job;
    job.source = &source;
    job.progress = &progress;
    CURL* easy = make_handle(job, site, remote_name);
    curl_easy_setopt(easy, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(easy, CURLOPT_READFUNCTION, &FtpJob::read);
    curl_easy_setopt(easy, CURLOPT_READDATA, &job);
    curl_easy_setopt(easy, CURLOPT_INFILESIZE_LARGE, curl_off_t(source.size()));
    return finish(easy, curl_easy_perform(easy));
}

FtpResult ftp_download(const FtpSite& site, const QString& remote_name, const QString& local_file,
                       const FtpProgress& progress) {
    if (!is_plain_remote_name(remote_name)) return refused_name(remote_name);
    SaveFile target(local_file);
    if (!open_private_for_writing(target))
        return {false, QStringLiteral("Soubor %1 nelze vytvořit.").arg(local_file)};
    FtpJob job;
    job.target = &target;
    job.progress = &progress;
    CURL* easy = make_handle(job, site, remote_name);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &FtpJob::write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &job);
    FtpResult result = finish(easy, curl_easy_perform(easy));
    if (result.ok && !target.commit()) return {false, QStringLiteral("Soubor %1 nelze zapsat.").arg(local_file)};
    if (!result.ok) target.cancelWriting();
    return result;
}

} // namespace morvel
