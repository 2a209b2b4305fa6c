#include "platform/descriptor_files.h"
#include "platform/ini_file.h"
#include "platform/zip_writer.h"
#include "service/windows/consolidation/consolidation_window.h"
#include "shared/widgets/kv_combo_box.h"
#include "shared/widgets/kv_edit.h"
#include "shared/ui_helpers.h"
#include "support/ftp_test_server.h"
#include "support/service_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::service;
using morvel::test::answer_next_box;
using morvel::test::FtpTestServer;
using morvel::test::ServiceFixture;

namespace {

std::unique_ptr<SecretStore> test_secrets() {
    return std::make_unique<SecretStore>(QStringLiteral("morvel-test-") + QString::number(QDateTime::currentMSecsSinceEpoch()),
                                         2000);
}

template <typename T> T* child(QWidget& window, const char* name) {
    T* found = window.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

} // namespace

TEST(ConsolidationWindow, SendsThroughTheServerAndSaysDoneOnlyAfterATransfer) {
    FtpTestServer server;
    ASSERT_TRUE(server.ready());
    ServiceFixture f;
    f.temp.write("Vorn/Morvel.ini", QStringLiteral("[Konsolidace]\nFtp_hostitel=127.0.0.1\nFtp_uzivatel=%1\nFtp_heslo=%2\n"
                                                   "Docasna_slozka=%3\nOdeslat_Data=/kdesi/agro23/\nOdeslat_Uc=1\n"
                                                   "Odeslat_Mz=1\n")
                                        .arg(server.user(), server.password(), f.temp.file("tmp"))
                                        .toUtf8());
    ConsolidationWindow window;
    window.set_secret_store(test_secrets());
    window.show();
    window.set_ca_file(server.ca_file());
    EXPECT_FALSE(f.temp.read("Vorn/Morvel.ini").contains(server.password().toUtf8()));  // moved out at once
    auto* data = child<TkvEdit>(window, "scOdeslatData");
    auto* payroll = child<QCheckBox>(window, "cbMz");
    EXPECT_TRUE(payroll->isChecked());
    data->setText("/data/POD01");
    EXPECT_FALSE(payroll->isEnabled());
    EXPECT_FALSE(payroll->isChecked());
    data->setText("/kdesi/agro23/");
    EXPECT_TRUE(payroll->isEnabled());

    // The port of the test server is not 21: the host field names it.
    child<TkvEdit>(window, "scHostitel")->setText(QStringLiteral("127.0.0.1:%1").arg(server.port()));
    auto done = answer_next_box();
    window.findChild<QAction*>("acOdeslat")->trigger();
    EXPECT_EQ(done->text, QStringLiteral("Hotovo"));
    EXPECT_TRUE(QFile::exists(server.root() + "/agro23.zip"));

    child<TkvEdit>(window, "scHeslo")->setText("spatne");
    QSignalSpy ended(&window, &ConsolidationWindow::transfer_ended);
    auto failed = answer_next_box();
    auto after = answer_next_box();  // would answer a second box
    window.findChild<QAction*>("acOdeslat")->trigger();
    ASSERT_TRUE(ended.count() == 1 || ended.wait());
    EXPECT_EQ(failed->text, QStringLiteral("Přenos na FTP server se nezdařil !!!"));
    EXPECT_FALSE(after->seen);  // the failure is the end

    window.reject();
    EXPECT_EQ(read_ini_value(f.temp.file("Vorn/Morvel.ini"), "Konsolidace", "Odeslat_Data", {}), "/kdesi/agro23/");
    EXPECT_EQ(read_ini_value(f.temp.file("Vorn/Morvel.ini"), "Konsolidace", "Ftp_heslo", {}), QString());
}

TEST(ConsolidationWindow, RefusesAResultFolderInsideAFirm) {
    ServiceFixture f;
    ConsolidationWindow window;
    window.set_secret_store(test_secrets());
    window.show();
    child<TkvMemo>(window, "scFirmy")->setPlainText(f.firm.firmFolder() + "\n" + f.firm.dataRoot() + "/POB23");
    child<TkvEdit>(window, "scSumar")->setText(f.firm.ledgerFolder());
    auto refused = answer_next_box();
    window.findChild<QAction*>("acKonsolidovat")->trigger();
    EXPECT_TRUE(refused->text.contains("konsolidaci nelze spustit")) << refused->text.toStdString();
    EXPECT_TRUE(QFile::exists(f.firm.ledgerFolder() + "/Setup.db"));
}

TEST(ConsolidationWindow, FetchStopsAtAnArchiveWithoutItsFolder) {
    FtpTestServer server;
    ASSERT_TRUE(server.ready());
    ServiceFixture f;
    {
        ZipWriter zip(server.root() + "/pob23.zip");
        f.temp.write("setup.txt", "x");
        const Descriptor source = open_folder_fd(f.temp.path());
        zip.add_file(source.get(), "setup.txt", "Ucet/Poznamka.txt");
        zip.commit(ZipWriter::Existing::Replace);
    }
    ConsolidationWindow window;
    window.set_secret_store(test_secrets());
    window.show();
    window.set_ca_file(server.ca_file());
    child<TkvEdit>(window, "scHostitel")->setText(QStringLiteral("127.0.0.1:%1").arg(server.port()));
    child<TkvEdit>(window, "scUzivatel")->setText(server.user());
    child<TkvEdit>(window, "scHeslo")->setText(server.password());
    child<TkvEdit>(window, "scDocasna")->setText(f.temp.file("tmp"));
    child<TkvMemo>(window, "scPrihratZip")->setPlainText("POB23.zip\npob23.zip");
    child<TkvMemo>(window, "scPrihratData")->setPlainText(f.firm.dataRoot() + "/POB23");
    QSignalSpy ended(&window, &ConsolidationWindow::transfer_ended);
    auto error = answer_next_box();
    auto after = answer_next_box();  // would answer a second box
    window.findChild<QAction*>("acPrihrat")->trigger();
    ASSERT_TRUE(ended.count() == 1 || ended.wait());
    EXPECT_EQ(error->object_name, QStringLiteral("ErrorWindow"));
    EXPECT_TRUE(error->text.contains("chybí složka")) << error->text.toStdString();
    EXPECT_TRUE(QFile::exists(f.firm.dataRoot() + "/POB23/Ucet/Poznamka.txt"));
    EXPECT_TRUE(window.findChild<QAction*>("acPrihrat")->isEnabled());
    EXPECT_FALSE(after->seen);  // no "Hotovo" after the error
}

// A branch's own (self-signed) certificate is trusted by naming its file; the window shows its
// fingerprint as an independent tool reads it, and another certificate is refused.
TEST(ConsolidationWindow, TrustsASitesOwnCertificateByFileAndRefusesAnother) {
    FtpTestServer server, other;
    ASSERT_TRUE(server.ready() && other.ready());
    ServiceFixture f;
    ConsolidationWindow window;
    window.set_secret_store(test_secrets());
    window.show();
    child<TkvEdit>(window, "scHostitel")->setText(QStringLiteral("127.0.0.1:%1").arg(server.port()));
    child<TkvEdit>(window, "scUzivatel")->setText(server.user());
    child<TkvEdit>(window, "scHeslo")->setText(server.password());
    child<TkvEdit>(window, "scDocasna")->setText(f.temp.file("tmp"));
    child<TkvEdit>(window, "scOdeslatData")->setText(f.firm.firmFolder());

    window.set_ca_file(server.ca_file());
    const auto fingerprint_of = [](const QString& file) {
        QProcess openssl;
        openssl.start("openssl", {"x509", "-noout", "-fingerprint", "-sha256", "-in", file});
        openssl.waitForFinished(10000);
        return QString::fromLatin1(openssl.readAllStandardOutput()).trimmed().section(u'=', 1);
    };
    const QString fingerprint = fingerprint_of(server.ca_file());
    ASSERT_EQ(fingerprint.size(), 95);
    EXPECT_EQ(child<QLabel>(window, "lbOtisk")->text(), "Otisk SHA-256: " + fingerprint);
    auto done = answer_next_box();
    window.findChild<QAction*>("acOdeslat")->trigger();
    EXPECT_EQ(done->text, QStringLiteral("Hotovo"));

    // Another server's certificate does not vouch for this one.
    window.set_ca_file(other.ca_file());
    EXPECT_NE(child<QLabel>(window, "lbOtisk")->text(), "Otisk SHA-256: " + fingerprint);
    auto failed = answer_next_box();
    window.findChild<QAction*>("acOdeslat")->trigger();
    EXPECT_EQ(failed->text, QStringLiteral("Přenos na FTP server se nezdařil !!!"));

    // A file of both: every certificate it holds is trusted, so every fingerprint is shown.
    const auto bytes_of = [](const QString& file) {
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    };
    f.temp.write("obe.pem", bytes_of(other.ca_file()) + bytes_of(server.ca_file()));
    window.set_ca_file(f.temp.file("obe.pem"));
    const QString shown = child<QLabel>(window, "lbOtisk")->text();
    EXPECT_TRUE(shown.contains(fingerprint) && shown.contains(fingerprint_of(other.ca_file()))) << shown.toStdString();
    auto both = answer_next_box();
    window.findChild<QAction*>("acOdeslat")->trigger();
    EXPECT_EQ(both->text, QStringLiteral("Hotovo"));

    // A file that holds no certificate is named before anything is sent.
    f.temp.write("neni.pem", "nic");
    window.set_ca_file(f.temp.file("neni.pem"));
    EXPECT_EQ(child<QLabel>(window, "lbOtisk")->text(), QStringLiteral("Soubor neobsahuje certifikát."));
    auto named = answer_next_box();
    window.findChild<QAction*>("acOdeslat")->trigger();
    EXPECT_TRUE(named->text.contains("neobsahuje certifikát serveru")) << named->text.toStdString();

    // The choice is a setting of the window.
    window.set_ca_file(server.ca_file());
    window.reject();
    EXPECT_EQ(read_ini_value(f.temp.file("Vorn/Morvel.ini"), "Konsolidace", "Ftp_certifikat", {}), server.ca_file());
}
