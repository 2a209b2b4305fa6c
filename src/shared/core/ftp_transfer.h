#pragma once
#include <QString>

#include <functional>

namespace morvel {

// File transfers to and from an FTP server for every caller of the suite: one connection per
// transfer, passive mode, binary, IPv4, files only in the folder the login gives. The control and
// data connections are protected by explicit TLS (AUTH TLS) with the server's certificate and
// host name verified, unless the site is set to plain FTP by an explicit choice.

struct FtpSite {
    QString host;
    int port = 21;
    QString user;
    QString password;
    bool plain = false;  // user name, password and data go unprotected
    QString ca_file;     // the only certificates trusted; empty trusts the system's authorities
    int timeout_ms = 120000;
};

struct FtpResult {
    bool ok = false;
    QString error;  // what went wrong, for a message; never holds the password
};

// Bytes done of the bytes expected (0 while unknown); false stops the transfer.
using FtpProgress = std::function<bool(qint64 done, qint64 total)>;

// The host of a settings field, "ftp.example.cz" or with its port "ftp.example.cz:2121" (21 when
// none is given).
void set_ftp_host(FtpSite& site, const QString& host_text);

// A name the server's login folder may hold: one path component, no control characters.
bool is_plain_remote_name(const QString& name);

// Logs in and out again: whether the server answers with these settings.
FtpResult ftp_check_login(const FtpSite& site);
// Uploads the file under `remote_name`, replacing a file of that name on the server.
FtpResult ftp_upload(const FtpSite& site, const QString& local_file, const QString& remote_name,
                     const FtpProgress& progress = {});
// Downloads `remote_name` into `local_file`: written under a temporary name and renamed over the
// local file only when the whole file arrived, so a failed download leaves the old one as it was.
FtpResult ftp_download(const FtpSite& site, const QString& remote_name, const QString& local_file,
                       const FtpProgress& progress = {});

} // namespace morvel
