#include "shared/core/certificate_fingerprint.h"
#include "shared/core/ftp_transfer.h"
#include "shared/core/https_get.h"
#include "support/ftp_test_server.h"
#include "support/https_test_server.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace morvel;
using namespace morvel::test;

namespace {

constexpr int cannot_isolate = 77;

// Runs `checks` in a child process that sees `authority` as the system's only certificate
// authority (its own mount namespace, /etc/ssl/certs replaced there), so that a test can tell
// whether a transfer still listens to the system. The child's exit code is the number of the
// first failed check, 0 when all held.
int with_system_authority(const TestAuthority& authority, const TempFolder& temp,
                          const std::function<int()>& checks) {
    const QString certs = temp.mkdir("system-certs");
    QFile::copy(authority.cert_file, certs + "/ca-certificates.crt");
    QProcess hash;
    hash.start("openssl", {"x509", "-hash", "-noout", "-in", authority.cert_file});
    hash.waitForFinished(10000);
    QFile::copy(authority.cert_file, certs + "/" + QString::fromLatin1(hash.readAllStandardOutput()).trimmed() + ".0");
    const QByteArray folder = QFile::encodeName(certs);
    const pid_t pid = fork();
    if (pid == 0) {
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount(folder.constData(), "/etc/ssl/certs", nullptr, MS_BIND, nullptr) != 0)
            _exit(cannot_isolate);
        _exit(checks());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

QByteArray file_bytes(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

} // namespace

// A named certificate file is the whole trust: a server signed by an authority the system trusts
// is refused unless its certificate or authority is in the file, over HTTPS and FTPS alike.
TEST(PinnedCertificate, TrustsOnlyTheCertificatesOfTheNamedFile) {
    TempFolder temp;
    const TestAuthority authority{temp.file("ca.key"), temp.file("ca.pem")};
    ASSERT_TRUE(make_test_authority(authority));
    HttpsTestServer https(HttpsTestServer::Mode::Files, &authority);
    FtpTestServer ftp(FtpTestServer::Mode::Tls, &authority);
    ASSERT_TRUE(https.ready() && ftp.ready());
    // a self-signed certificate, as a branch pins its own
    const QString pinned = temp.file("pinned.pem");
    ASSERT_TRUE(make_loopback_certificate(temp.file("pinned.key"), pinned));
    https.put("stav.txt", "ok");
    temp.write("both.pem", file_bytes(pinned) + file_bytes(authority.cert_file));

    FtpSite site;
    site.host = "127.0.0.1";
    site.port = ftp.port();
    site.user = ftp.user();
    site.password = ftp.password();
    site.timeout_ms = 20000;
    const auto https_with = [&](const QString& ca_file) {
        return https_get(https.base_url() + "/stav.txt", {ca_file, 20000}).ok;
    };
    const auto ftp_with = [&](const QString& ca_file) {
        FtpSite pinned_site = site;
        pinned_site.ca_file = ca_file;
        return ftp_check_login(pinned_site).ok;
    };
    const int failed = with_system_authority(authority, temp, [&] {
        if (!https_with({}) || !ftp_with({})) return 1;                   // the system's authority vouches
        if (https_with(pinned) || ftp_with(pinned)) return 2;  // not with a file named
        if (!https_with(temp.file("both.pem")) || !ftp_with(temp.file("both.pem"))) return 3;
        return 0;
    });
    if (failed == cannot_isolate) GTEST_SKIP() << "no mount namespace for the system's certificates here";
    EXPECT_EQ(failed, 0) << "check " << failed << " failed";
}

// A file of several certificates: each one's fingerprint, as an independent tool reads it.
TEST(PinnedCertificate, FingerprintsEveryCertificateOfAFile) {
    TempFolder temp;
    const QString first = temp.file("first.pem"), second = temp.file("second.pem");
    ASSERT_TRUE(make_loopback_certificate(temp.file("first.key"), first));
    ASSERT_TRUE(make_loopback_certificate(temp.file("second.key"), second));
    QStringList expected;
    for (const QString& file : {first, second}) {
        QProcess openssl;
        openssl.start("openssl", {"x509", "-noout", "-fingerprint", "-sha256", "-in", file});
        ASSERT_TRUE(openssl.waitForFinished(10000));
        expected << QString::fromLatin1(openssl.readAllStandardOutput()).trimmed().section(u'=', 1);
    }
    temp.write("both.pem", file_bytes(first) + file_bytes(second));
    EXPECT_EQ(certificate_fingerprints(temp.file("both.pem")), expected);
    EXPECT_EQ(certificate_fingerprints(first), QStringList{expected.first()});

    QProcess der;
    der.start("openssl", {"x509", "-outform", "DER", "-in", second, "-out", temp.file("second.der")});
    ASSERT_TRUE(der.waitForFinished(10000));
    EXPECT_EQ(certificate_fingerprints(temp.file("second.der")), QStringList{expected.last()});
    temp.write("none.pem", "nic");
    EXPECT_TRUE(certificate_fingerprints(temp.file("none.pem")).isEmpty());
}
