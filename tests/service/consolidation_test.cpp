#include "ledger/core/firm/firm_setup.h"
#include "ledger/core/posting/journal_posting.h"
#include "ledger/core/tables/ledger_tables.h"
#include "platform/descriptor_files.h"
#include "platform/file_error.h"
#include "platform/ini_file.h"
#include "platform/store/database.h"
#include "platform/store/folder_change.h"
#include "platform/zip_writer.h"
#include "service/core/consolidation/branch_merge.h"
#include "service/core/consolidation/consolidation_run.h"
#include "service/core/consolidation/consolidation_settings.h"
#include "service/core/consolidation/firm_archive.h"
#include "service/core/consolidation/firm_exchange.h"
#include "shared/core/file_copy.h"
#include "shared/core/interrupted_changes.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/message_window.h"
#include "shared/core/keyring_secrets.h"
#include "support/child_processes.h"
#include "support/co_worker.h"
#include "support/file_modes.h"
#include "support/firm_fixture.h"
#include "support/ftp_test_server.h"
#include "support/outside_folder.h"
#include "support/zip_listing.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>
#include <memory>
#include <random>

using namespace morvel;
using namespace morvel::service;
using morvel::test::FirmFixture;
using morvel::test::FtpTestServer;
using morvel::test::TempFolder;

namespace {

// A firm with a journal of `rows` rows in January's batch 1, a chart with 311/000, one employee
// card numbered 1 and March's gross wages.
FirmFixture branch_firm(const TempFolder& temp, const QString& name, const QString& adr1, int rows) {
    FirmFixture f = morvel::test::make_ledger_firm(temp, name);
    store::Database ledger(f.ledgerFolder());
    ledger::write_firm_setup(ledger, {adr1, "Ulice 1", "Tábor", "12345678", "CZ12345678"});
    QList<ledger::JournalRow> journal;
    for (int i = 0; i < rows; ++i)
        journal << ledger::JournalRow{{"Mesic_zuctovani", 1}, {"Doklad", 100 + i}, {"Su", "311"}, {"Au", "000"},
                                      {"Kcs_MD", 1000.0 + i}, {"Kcs_Dal", 0.0}, {"Text", adr1 + " " + QString::number(i)}};
    ledger::PostingRequest posting;
    posting.year = f.year();
    posting.origin = "test";
    EXPECT_TRUE(ledger::post_to_journal(ledger, journal, posting).posted());
    ledger.exec("DELETE FROM Osnova");
    ledger.insert("Osnova", {{"Su", "311"}, {"Au", "000"}, {"Nazev", "Odběratelé " + adr1}});
    store::Database payroll(f.payrollFolder());
    payroll.createTable(store::TableBuilder("Os_karty").autoInc("Pocitadlo").integer("Cislo").text("Prijmeni", 30)
                            .date("pomer_do").text("klice", 10).build());
    payroll.insert("Os_karty", {{"Cislo", 1}, {"Prijmeni", adr1}, {"pomer_do", QDate(2026, 6, 30)}, {"klice", "x"}});
    payroll.createTable(store::TableBuilder("Hrube03").autoInc("Pocitadlo").smallInt("Mesic").integer("Cislo_pracovnika")
                            .money("Kc_cel").build());
    payroll.insert("Hrube03", {{"Mesic", 3}, {"Cislo_pracovnika", 1}, {"Kc_cel", 25000.0}});
    temp.write("data/" + name + "/Mzdy/ispv_ind.ini", ("[" + name + "]\r\nkod=1\r\n").toUtf8());
    return f;
}

QStringList journal_texts(const QString& ledger_folder) {
    store::Database db(ledger_folder);
    QStringList texts;
    store::Query q = db.query("SELECT Text, Davka, Mesic_zuctovani FROM Uctovano ORDER BY Text");
    while (q.next()) texts << QString("%1|%2|%3").arg(q.value(0).toString()).arg(q.value(1).toInt()).arg(q.value(2).toInt());
    return texts;
}

FtpSite site_of(const FtpTestServer& server) {
    FtpSite site;
    site.host = "127.0.0.1";
    site.port = server.port();
    site.user = server.user();
    site.password = server.password();
    site.ca_file = server.ca_file();
    site.timeout_ms = 30000;
    return site;
}

bool copy_folder(const QString& from, const QString& to) {
    return copy_files(from, to).ok;
}

} // namespace

TEST(FirmArchive, RefusesEntriesOutsideTheModuleFoldersAndWritesNothing) {
    const struct {
        const char* name;
        bool refused;
    } cases[] = {
        {"Ucet/Uctovano.db", false},
        {"ucet\\Osnova.db", false},
        {"Mzdy/", false},
        {"Zodoziv/a/b.db", false},
        {"../Ucet/x.db", true},
        {"Ucet/../../x", true},
        {"/etc/passwd", true},
        {"\\Ucet\\x.db", true},
        {"C:Ucet/x.db", true},
        {"c:\\Windows\\x", true},
        {"Jine/x.db", true},
        {"Setup.db", true},
        {"Mzdy/.morvel-store-change/.journal", true},
        {"Ucet/.morvel-store.lock/x", true},
        {"Ucet/a-journal/x.db", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(!refused_archive_entry(c.name, false).isEmpty(), c.refused) << c.name;
    EXPECT_FALSE(refused_archive_entry("Ucet/odkaz", true).isEmpty());

    TempFolder temp;
    for (const char* evil : {"../venku.txt", "/tmp/absolutni.txt"}) {
        const QString archive = temp.file("zly.zip");
        temp.write("zdroj.txt", "obsah");
        {
            ZipWriter zip(archive);
            const Descriptor source = open_folder_fd(temp.path());
            zip.add_file(source.get(), "zdroj.txt", "Ucet/Setup.db");
            zip.add_file(source.get(), "zdroj.txt", evil);
            zip.commit(ZipWriter::Existing::Replace);
        }
        const QString target = temp.file("cil/FIRMA13");
        try {
            unpack_firm_archive(archive, target);
            ADD_FAILURE() << evil << " was extracted";
        } catch (const FileError& e) {
            EXPECT_TRUE(e.message().contains(evil)) << e.message().toStdString();
        }
        EXPECT_FALSE(QFileInfo::exists(target)) << evil;
        EXPECT_FALSE(QFileInfo::exists(temp.file("cil/venku.txt")));
        EXPECT_EQ(QDir(temp.file("cil")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 0);
    }
}

// A link in a module folder (to a key of the clerk's, to a folder) is no part of the firm: the
// archive sent away leaves it out and says so, and no byte of its target travels.
TEST(FirmArchive, LeavesLinksOutOfTheSentArchiveAndNamesThem) {
    TempFolder temp;
    FirmFixture f = branch_firm(temp, "POB126", "Pobočka Jih", 2);
    const test::OutsideFolder outside(temp);
    ASSERT_TRUE(QFile::link(outside.file(), f.payrollFolder() + "/klic"));
    ASSERT_TRUE(outside.plantAt(f.ledgerFolder() + "/Sestavy"));
    const QString archive = temp.mkdir("tmp") + "/pob126.zip";
    const QStringList left_out = pack_firm_archive(f.firmFolder(), {"Ucet", "Mzdy"}, archive);
    EXPECT_EQ(left_out, QStringList({"Ucet/Sestavy (odkaz na " + outside.path() + ")",
                                     "Mzdy/klic (odkaz na " + outside.file() + ")"}));
    QProcess unzip;
    unzip.start("unzip", {"-p", archive});
    ASSERT_TRUE(unzip.waitForFinished(30000));
    const QByteArray contents = unzip.readAllStandardOutput();
    EXPECT_TRUE(contents.contains("SQLite format 3")); // the tables are there
    EXPECT_FALSE(contents.contains(test::OutsideFolder::contents()));
    for (const QString& n : morvel::test::zip_entry_names(archive))
        EXPECT_FALSE(n.contains("klic") || n.contains("Sestavy")) << n.toStdString();
    EXPECT_TRUE(outside.untouched());
}

namespace {

// An archive written by Python's zipfile: `entries` names, each `size` bytes of zeros.
void write_zeros_archive(const QString& archive, const QStringList& entries, qint64 size) {
    const char* script = R"PY(
import sys, zipfile
size = int(sys.argv[2])
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:
    for name in sys.argv[3:]:
        with z.open(name, 'w', force_zip64=True) as out:
            left, chunk = size, bytes(1 << 20)
            while left > 0:
                out.write(chunk[:min(left, len(chunk))])
                left -= len(chunk)
)PY";
    QProcess python;
    python.start("/usr/bin/python3", QStringList{"-c", script, archive, QString::number(size)} + entries);
    ASSERT_TRUE(python.waitForFinished(120000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
}

QString unpack_refusal(const QString& archive, const QString& target, const ArchiveLimits& limits = {}) {
    try {
        unpack_firm_archive(archive, target, limits);
    } catch (const FileError& e) {
        return e.message();
    }
    return {};
}

} // namespace

// Unpacking is bounded: a zip bomb, too many entries and the store's own files are refused whole.
TEST(FirmArchive, RefusesAZipBombTooManyEntriesAndTheStoresOwnFilesWritingNothing) {
    TempFolder temp;
    const QString target = temp.file("cil/FIRMA13");
    const auto nothing_written = [&] {
        return !QFileInfo::exists(target) &&
               QDir(temp.file("cil")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty();
    };
    const QString bomb = temp.file("bomba.zip");
    write_zeros_archive(bomb, {"Ucet/Uctovano.db"}, qint64(200) << 20);
    ASSERT_LT(QFileInfo(bomb).size(), qint64(1) << 20);
    const QString refused = unpack_refusal(bomb, target);
    EXPECT_TRUE(refused.startsWith("Archiv je po rozbalení větší než ")) << refused.toStdString();
    EXPECT_TRUE(nothing_written());

    // Within the ratio but over the total of the settings (here 1 MiB).
    const QString medium = temp.file("stredni.zip");
    write_zeros_archive(medium, {"Ucet/a.db", "Mzdy/b.db"}, 600 << 10);
    temp.write("konsolidace.ini", "[Archivy]\nmax_mib=1\nnasobek=100000\n");
    const ArchiveLimits settings = read_archive_limits(temp.file("konsolidace.ini"));
    EXPECT_EQ(settings.max_bytes, qint64(1) << 20);
    EXPECT_EQ(settings.max_entries, 10000);  // not set: the default
    EXPECT_TRUE(unpack_refusal(medium, target, settings).startsWith("Archiv je po rozbalení větší než 1 MiB"));
    EXPECT_TRUE(nothing_written());
    EXPECT_TRUE(unpack_refusal(medium, target).startsWith("Archiv je po rozbalení"));  // 100 × its size
    ArchiveLimits roomy = settings;
    roomy.max_bytes = qint64(2) << 20;
    EXPECT_EQ(unpack_refusal(medium, target, roomy), "");
    EXPECT_EQ(QFileInfo(target + "/Mzdy/b.db").size(), 600 << 10);
    QDir(temp.file("cil")).removeRecursively();

    ArchiveLimits few;
    few.max_entries = 1;
    EXPECT_TRUE(unpack_refusal(medium, target, few).contains("víc než 1 položek"));
    EXPECT_TRUE(nothing_written());

    const QString store_file = temp.file("metadata.zip");
    write_zeros_archive(store_file, {"Ucet/Uctovano.db", "Ucet/.morvel-store"}, 10);
    EXPECT_TRUE(unpack_refusal(store_file, target).contains(".morvel-store"));
    EXPECT_TRUE(nothing_written());
    // A change journal of the store's, which the next opening would replay.
    const QString change = temp.file("zmena.zip");
    write_zeros_archive(change, {"Mzdy/Os_karty.db", "Mzdy/.morvel-store-change/.journal"}, 10);
    EXPECT_EQ(unpack_refusal(change, target),
              "Archiv zmena.zip obsahuje nepřípustnou položku "
              "Mzdy/.morvel-store-change/.journal (soubor databázového stroje), nic se nerozbalilo.");
    EXPECT_TRUE(nothing_written());
}

TEST(FirmArchive, PacksTheTickedModulesReadableByZipfileAndUnpacksThemBack) {
    TempFolder temp;
    FirmFixture f = branch_firm(temp, "POB126", "Pobočka Jih", 2);
    temp.write("data/POB126/Zudodo/cenik.txt", "nic");
    const QString archive = temp.mkdir("tmp") + "/pob126.zip";
    pack_firm_archive(f.firmFolder(), {"Ucet", "Mzdy"}, archive);
    const QStringList names = morvel::test::zip_entry_names(archive);
    EXPECT_TRUE(names.contains("O Ucet/Uctovano.db"));
    EXPECT_TRUE(names.contains("O Mzdy/Os_karty.db"));
    for (const QString& n : names) EXPECT_FALSE(n.contains("Zudodo") || n.contains(".morvel-store")) << n.toStdString();

    const QString target = temp.file("prijem/POB126");
    {
        morvel::test::ScopedUmask session_mask(022);
        unpack_firm_archive(archive, target);
    }
    EXPECT_EQ(journal_texts(target + "/Ucet"), journal_texts(f.ledgerFolder()));
    // The branch's wages are the owner's alone here too.
    EXPECT_EQ(morvel::test::file_mode(target), 0700);
    EXPECT_EQ(morvel::test::file_mode(target + "/Mzdy"), 0700);
    EXPECT_EQ(morvel::test::file_mode(target + "/Mzdy/Os_karty.db"), 0600);
    EXPECT_EQ(QDir(temp.file("prijem")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"POB126"});  // nothing of the extraction left beside it
    EXPECT_TRUE(QFile::exists(target + "/Mzdy/ispv_ind.ini"));
    EXPECT_THROW(pack_firm_archive(f.firmFolder(), {"Inv_maj", "Neni"}, archive), FileError);
}

// An unpacking folder a co-worker made beside the target (open to all, to take the unpacking over)
// is refused, never used, and nothing is unpacked.
TEST(FirmArchive, AnotherUsersUnpackingFolderIsRefused) {
    if (!morvel::test::co_worker_is_another_account()) GTEST_SKIP() << "needs another account: the test runs as root in CI";
    TempFolder temp;
    FirmFixture f = branch_firm(temp, "POB126", "Pobočka Jih", 2);
    const QString archive = temp.mkdir("tmp") + "/pob126.zip";
    pack_firm_archive(f.firmFolder(), {"Ucet"}, archive);
    const QString incoming = temp.mkdir("prijem");
    for (const QString& folder : {temp.path(), incoming}) ::chmod(QFile::encodeName(folder).constData(), 0770);
    const QByteArray planted = QFile::encodeName(incoming + "/.morvel-rozbaleni");
    ASSERT_TRUE(morvel::test::as_co_worker([&] { return ::mkdir(planted, 0777) == 0 && ::chmod(planted, 0777) == 0; }));
    try {
        unpack_firm_archive(archive, incoming + "/POB126");
        ADD_FAILURE() << "unpacked into another user's folder";
    } catch (const FileError& e) {
        EXPECT_TRUE(e.message().contains(".morvel-rozbaleni") && e.message().contains(QStringLiteral("není vaše")))
            << e.message().toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(incoming + "/POB126"));
    EXPECT_TRUE(QDir(QFile::decodeName(planted)).isEmpty());
}

TEST(FtpTransfer, SpeaksTlsByDefaultAndPlainOnlyWhenTheSiteSaysSo) {
    FtpTestServer tls;
    ASSERT_TRUE(tls.ready());
    TempFolder temp;
    temp.write("a.zip", QByteArray(300000, 'z'));
    FtpSite site = site_of(tls);
    qint64 seen = 0;
    const FtpResult sent = ftp_upload(site, temp.file("a.zip"), "a.zip", [&](qint64 done, qint64) {
        seen = qMax(seen, done);
        return true;
    });
    ASSERT_TRUE(sent.ok) << sent.error.toStdString();
    EXPECT_EQ(seen, 300000);
    EXPECT_EQ(QFileInfo(tls.root() + "/a.zip").size(), 300000);
    ASSERT_TRUE(ftp_download(site, "a.zip", temp.file("b.zip")).ok);
    EXPECT_EQ(temp.read("b.zip"), temp.read("a.zip"));

    // An unknown certificate, a wrong password, a missing file: failures, the old local file kept.
    FtpSite untrusted = site;
    untrusted.ca_file.clear();
    EXPECT_FALSE(ftp_check_login(untrusted).ok);
    FtpSite wrong = site;
    wrong.password = "spatne";
    const FtpResult refused = ftp_check_login(wrong);
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(refused.error.contains(site.password));
    EXPECT_FALSE(ftp_download(site, "neni.zip", temp.file("b.zip")).ok);
    EXPECT_EQ(temp.read("b.zip").size(), 300000);
    EXPECT_FALSE(ftp_upload(site, temp.file("a.zip"), "../a.zip").ok);

    FtpTestServer plain(FtpTestServer::Mode::Plain);
    ASSERT_TRUE(plain.ready());
    FtpSite plain_site = site_of(plain);
    EXPECT_FALSE(ftp_check_login(plain_site).ok);  // no TLS offered: nothing is sent in the clear
    plain_site.plain = true;
    EXPECT_TRUE(ftp_check_login(plain_site).ok);
}

TEST(Consolidation, TwoBranchesSentThroughFtpAreFetchedAndConsolidated) {
    FtpTestServer server;
    ASSERT_TRUE(server.ready());
    const FtpSite site = site_of(server);

    // Each branch sends from its own computer.
    TempFolder north_pc, south_pc, centre;
    FirmFixture north = branch_firm(north_pc, "POSEV26", "Sever", 3);
    FirmFixture south = branch_firm(south_pc, "POJIH26", "Jih", 2);
    for (const FirmFixture* branch : {&north, &south}) {
        SendRequest send;
        send.data_root = branch->dataRoot();
        send.send_folder = "C:\\DATA\\" + branch->firm() + "\\";
        send.modules = exchanged_module_folders();
        send.temp_folder = QFileInfo(branch->dataRoot()).absolutePath();
        send.site = site;
        const FtpResult sent = send_firm_data(send).transfer;
        ASSERT_TRUE(sent.ok) << sent.error.toStdString();
    }
    EXPECT_TRUE(QFile::exists(server.root() + "/posev26.zip"));
    EXPECT_TRUE(QFile::exists(server.root() + "/pojih26.zip"));

    // The consolidating computer: its parent firm, the two branches fetched next to it.
    FirmFixture parent = branch_firm(centre, "MATKA26", "Matka", 1);
    const QString tmp = centre.mkdir("tmp");
    QStringList fetching;
    const FetchOutcome fetched = fetch_firm_data(
        {{"POSEV26.zip", parent.dataRoot() + "/POSEV26"}, {"neni.zip", parent.dataRoot() + "/NENI26"},
         {"pojih26.zip", parent.dataRoot() + "/POJIH26/"}},
        tmp, site, [&](const QString& a) { fetching << a; });
    EXPECT_TRUE(fetched.connected);
    EXPECT_EQ(fetched.unpacked, 2);
    EXPECT_EQ(fetched.failed_downloads, QStringList{"NENI.ZIP"});
    EXPECT_EQ(fetching, QStringList({"posev26.zip", "neni.zip", "pojih26.zip"}));
    EXPECT_FALSE(QFileInfo::exists(parent.dataRoot() + "/NENI26"));

    ConsolidationRequest request;
    request.firms = {parent.firmFolder(), parent.dataRoot() + "/POSEV26/", parent.dataRoot() + "/POJIH26"};
    request.result_folder = parent.dataRoot() + "/SUM26";
    request.result_setup = {"Souhrn a.s.", "Náměstí 1", "Tábor", "87654321", "CZ87654321"};
    request.data_root = parent.dataRoot();
    request.install_root = centre.path();
    QStringList steps;
    run_consolidation(request, [&](const QString& s) { steps << s; }, copy_folder);
    EXPECT_EQ(steps.first(), "Mažu předchozí data výsledné firmy..");
    EXPECT_EQ(steps.last(), "HOTOVO");
    EXPECT_TRUE(steps.contains("Sehrávám účetní záznamy firmy " + parent.dataRoot() + "/POSEV26.."));

    // The journal is the union of the three, each row with its firm's batch.
    QStringList expected = journal_texts(parent.ledgerFolder()) + journal_texts(north.ledgerFolder()) +
                           journal_texts(south.ledgerFolder());
    expected.sort();
    const QString result = parent.dataRoot() + "/SUM26";
    EXPECT_EQ(journal_texts(result + "/Ucet"), expected);
    EXPECT_EQ(expected.size(), 6);
    store::Database ledger(result + "/Ucet");
    EXPECT_EQ(ledger.scalar("SELECT COUNT(*) FROM Osnova WHERE Su = '311' AND Au = '000'").toInt(), 3);
    EXPECT_EQ(ledger::read_firm_setup(ledger).adr1, "Souhrn a.s.");
    store::Database payroll(result + "/Mzdy");
    EXPECT_EQ(payroll.scalar("SELECT COUNT(*) FROM Os_karty WHERE Cislo = 1").toInt(), 3);
    EXPECT_EQ(payroll.scalar("SELECT COUNT(*) FROM Os_karty WHERE pomer_do = '2026-06-30'").toInt(), 3);
    EXPECT_EQ(payroll.scalar("SELECT COUNT(*) FROM Os_karty WHERE klice IS NOT NULL").toInt(), 1);  // not carried
    EXPECT_EQ(payroll.scalar("SELECT SUM(Kc_cel) FROM Hrube03").toDouble(), 75000.0);
    QFile ispv(result + "/Mzdy/ispv_ind.ini");
    ASSERT_TRUE(ispv.open(QIODevice::ReadOnly));
    EXPECT_EQ(ispv.readAll(), QByteArray("[MATKA26]\r\nkod=1\r\n[POSEV26]\r\nkod=1\r\n[POJIH26]\r\nkod=1\r\n"));
    // The parent and the branches are only read.
    EXPECT_EQ(journal_texts(parent.ledgerFolder()).size(), 1);

    // Fetched again: the firm already there is replaced only when the user agrees.
    QStringList asked;
    const FetchOutcome again = fetch_firm_data(
        {{"posev26.zip", parent.dataRoot() + "/POSEV26"}}, tmp, site, {}, {}, {},
        [&](const QString&, const QString& there, const QString&, const ArchiveSummary& summary) {
            asked << there << summary.firm;
            EXPECT_TRUE(summary.comment.contains(QString::number(QDate::currentDate().year()))) << summary.comment.toStdString();
            return false;
        });
    EXPECT_EQ(again.kept, QStringList{"posev26.zip"});
    EXPECT_EQ(again.unpacked, 0);
    EXPECT_EQ(asked, QStringList({"Sever", "Sever"}));
}

TEST(Consolidation, RefusesAResultFolderThatHoldsOrLiesInAFirmOrAProtectedFolder) {
    TempFolder temp;
    FirmFixture parent(temp, "MATKA26");
    ConsolidationRequest request;
    request.firms = {parent.firmFolder(), parent.dataRoot() + "/POB26"};
    request.data_root = parent.dataRoot();
    request.install_root = temp.path();
    for (const QString& refused : {parent.firmFolder() + "/Ucet", parent.firmFolder(), parent.dataRoot() + "/POB26/",
                                   parent.dataRoot(), temp.path(), temp.path() + "/Vorn", QDir::homePath(),
                                   QString("/"), QString("SUM26")}) {
        request.result_folder = refused;
        EXPECT_FALSE(consolidation_refusal(request).isEmpty()) << refused.toStdString();
        EXPECT_THROW(run_consolidation(request, [](const QString&) {}, copy_folder), FileError);
    }
    EXPECT_TRUE(QFileInfo(parent.ledgerFolder() + "/Setup.db").exists());
    request.result_folder = parent.dataRoot() + "/SUM26";
    EXPECT_EQ(consolidation_refusal(request), QString());
    request.firms = {"  "};
    EXPECT_EQ(consolidation_refusal(request), QStringLiteral("Seznam konsolidovaných firem je prázdný."));

    // A copy that fails stops the run before anything is merged.
    request.firms = {parent.firmFolder()};
    EXPECT_THROW(run_consolidation(request, [](const QString&) {}, [](const QString&, const QString&) { return false; }),
                 FileError);
}

TEST(ConsolidationSettings, PasswordFoundInTheFileMovesOutAtOnce) {
    TempFolder temp;
    const QString ini = consolidation_ini_path(temp.path());
    temp.write("Vorn/Morvel.ini", "[Konsolidace]\nFtp_hostitel=ftp.example.cz\nFtp_heslo=Tajne1\n"
                                  "[Konsolidace_firmy]\nfirma_0=/data/A26\nfirma_1=/data/B26\n");
    SecretStore secrets(QStringLiteral("morvel-test-") + QString::number(QDateTime::currentMSecsSinceEpoch()), 2000);
    ConsolidationSettings s = read_consolidation_settings(ini, secrets);
    EXPECT_EQ(s.ftp_password, "Tajne1");
    EXPECT_EQ(s.firms, QStringList({"/data/A26", "/data/B26"}));
    EXPECT_FALSE(temp.read("Vorn/Morvel.ini").contains("Tajne1"));
    EXPECT_EQ(kept_ftp_password(secrets), "Tajne1");

    s.zips = {"a26.zip", "", "b26.zip"};
    s.firms = {"/data/A26"};
    s.ftp_password = "Jine2";
    write_consolidation_settings(ini, s, secrets);
    EXPECT_FALSE(temp.read("Vorn/Morvel.ini").contains("Jine2"));
    const ConsolidationSettings back = read_consolidation_settings(ini, secrets);
    EXPECT_EQ(back.zips, s.zips);
    EXPECT_EQ(back.firms, QStringList{"/data/A26"});
    EXPECT_EQ(kept_ftp_password(secrets), "Jine2");
    EXPECT_EQ(read_ini_value(ini, "Konsolidace_zipy", "zip_2", {}), "b26.zip");
}

TEST(FirmExchange, ArchiveNameAndPayrollRule) {
    EXPECT_EQ(sent_archive_name("C:\\DATA\\POD01"), "pod01.zip");
    EXPECT_EQ(sent_archive_name("/data/Firma13/"), "firma13.zip");
    EXPECT_FALSE(payroll_may_be_sent("C:\\DATA\\POD01"));
    EXPECT_TRUE(payroll_may_be_sent("c:\\data\\pod01"));
}

namespace {

// A parent firm and two branches in one data root, and the request that consolidates the parent
// with the first `branches` of them into SUM26.
struct ThreeFirms {
    TempFolder temp;
    FirmFixture parent = branch_firm(temp, "MATKA26", "Matka", 1);
    FirmFixture north = branch_firm(temp, "POSEV26", "Sever", 3);
    FirmFixture south = branch_firm(temp, "POJIH26", "Jih", 40);
    QString result = parent.dataRoot() + "/SUM26";

    ConsolidationRequest request(int branches) const {
        ConsolidationRequest r;
        r.firms = {parent.firmFolder(), north.firmFolder(), south.firmFolder()};
        r.firms = r.firms.mid(0, 1 + branches);
        r.result_folder = result;
        r.result_setup = {"Souhrn a.s.", "Náměstí 1", "Tábor", "87654321", "CZ87654321"};
        r.data_root = parent.dataRoot();
        r.install_root = temp.path();
        return r;
    }
    void run(int branches, const std::function<void(const QString&)>& step = [](const QString&) {}) const {
        run_consolidation(request(branches), step, copy_folder);
    }
    int resultRows() const { return store::Database(result + "/Ucet").scalar("SELECT COUNT(*) FROM Uctovano").toInt(); }
    // The data root's entries beside the firms: nothing a run left.
    QStringList leftovers() const {
        QStringList out = QDir(parent.dataRoot()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        out.removeAll("MATKA26");
        out.removeAll("POSEV26");
        out.removeAll("POJIH26");
        out.removeAll("SUM26");
        return out;
    }
};

} // namespace

TEST(Consolidation, KilledAtEveryStepOrAnyMomentThePreviousResultStaysWholeAndARerunGivesTheNewOne) {
    // The previous result: the parent and the north branch, 4 rows; the new one has 44.
    const auto killed_run = [](ThreeFirms& f, const std::string& where, bool killed) {
        const int rows = f.resultRows();
        EXPECT_TRUE(rows == 4 || rows == 44) << where << ": " << rows;
        EXPECT_EQ(store::Database(f.result + "/Ucet").scalar("SELECT COUNT(*) FROM Setup").toInt(), 1) << where;
        if (!killed) {
            EXPECT_EQ(rows, 44) << where;
        }
        f.run(2);
        EXPECT_EQ(f.resultRows(), 44) << where;
        EXPECT_TRUE(f.leftovers().isEmpty()) << where << ": " << f.leftovers().join(", ").toStdString();
        return rows == 4;
    };
    int old_kept = 0, new_landed = 0;
    for (int step = 1;; ++step) {
        ASSERT_LT(step, 40);
        ThreeFirms f;
        f.run(1);
        ASSERT_EQ(f.resultRows(), 4);
        std::function<void()> kill;
        const bool killed = test::killed_at_step(
            step, [&kill](std::function<void()> k) { kill = std::move(k); }, [&] { f.run(2, [&](const QString&) { kill(); }); });
        const bool old = killed_run(f, "step " + std::to_string(step), killed);
        if (!killed) break;
        old ? ++old_kept : ++new_landed;
    }
    EXPECT_GT(old_kept, 10);
    EXPECT_EQ(new_landed, 1);  // killed at its last line, after the new result was in place

    qint64 undisturbed_us = 0;
    {
        ThreeFirms f;
        f.run(1);
        QElapsedTimer clock;
        clock.start();
        f.run(2);
        undisturbed_us = clock.nsecsElapsed() / 1000;
    }
    std::mt19937 moments(88);
    std::uniform_int_distribution<qint64> within(0, undisturbed_us + undisturbed_us / 4);
    for (int trial = 0; trial < 10; ++trial) {
        ThreeFirms f;
        f.run(1);
        const qint64 pause = within(moments);
        const bool killed = test::killed_after(static_cast<int>(pause), [&] { f.run(2); });
        killed_run(f, "after " + std::to_string(pause) + " us", killed);
    }
}

// A link planted where the run builds its result, or in place of the previous result, never
// takes the linked folder's files with it: the first goes as a link, the second refuses the run.
TEST(Consolidation, ALinkAtTheBuildingOrTheResultFolderLeavesItsTargetUntouched) {
    {
        ThreeFirms f;
        const test::OutsideFolder outside(f.temp);
        ASSERT_TRUE(outside.plantAt(f.parent.dataRoot() + "/.SUM26-konsolidace"));
        f.run(1);
        EXPECT_EQ(f.resultRows(), 4);
        EXPECT_TRUE(f.leftovers().isEmpty()) << f.leftovers().join(", ").toStdString();
        EXPECT_TRUE(outside.untouched());
    }
    ThreeFirms f;
    const test::OutsideFolder outside(f.temp);
    ASSERT_TRUE(outside.plantAt(f.result));
    const QString refusal = consolidation_refusal(f.request(1));
    EXPECT_EQ(refusal,
              "Složka " + f.result + " je odkaz na " + outside.path() + ". Konsolidaci nelze spustit.");
    EXPECT_THROW(f.run(1), FileError);
    EXPECT_TRUE(QFileInfo(f.result).isSymLink());
    EXPECT_TRUE(outside.untouched());
}

TEST(Consolidation, ThePreviousResultIsRemovedInsideTheDataRootWithNoTrashInTheHome) {
    ThreeFirms f;
    TempFolder home, work;
    const QByteArray old_home = qgetenv("HOME"), old_data = qgetenv("XDG_DATA_HOME");
    const QString old_cwd = QDir::currentPath();
    qputenv("HOME", home.path().toUtf8());
    qunsetenv("XDG_DATA_HOME");
    QDir::setCurrent(work.path());
    f.run(2);
    f.run(2);
    f.run(1);
    QDir::setCurrent(old_cwd);
    qputenv("HOME", old_home);
    if (!old_data.isEmpty()) qputenv("XDG_DATA_HOME", old_data);
    EXPECT_EQ(f.resultRows(), 4);
    EXPECT_TRUE(QDir(work.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        << QDir(work.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).join(", ").toStdString();
    EXPECT_TRUE(QDir(home.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    EXPECT_TRUE(f.leftovers().isEmpty()) << f.leftovers().join(", ").toStdString();
}

TEST(Consolidation, ABranchRowWithAVatOfZeroArrivesWithZeroAndABlankStaysBlank) {
    ThreeFirms f;
    store::Database north(f.north.ledgerFolder());
    north.exec("UPDATE Uctovano SET DPH22_kod = 0, DPH22_Kcs = 0.0, DPH22_zaklad = 0.0, DPH_Doklad = '' WHERE Doklad = 100");
    f.run(1);
    store::Database result(f.result + "/Ucet");
    store::Query q = result.query("SELECT DPH22_kod, DPH22_Kcs, DPH22_zaklad, DPH_Doklad, DPH5_Kcs FROM Uctovano "
                                  "WHERE Text = 'Sever 0'");
    ASSERT_TRUE(q.next());
    for (int c = 0; c < 3; ++c) {
        EXPECT_FALSE(q.value(c).isNull()) << c;
        EXPECT_EQ(q.value(c).toDouble(), 0.0) << c;
    }
    EXPECT_EQ(q.value(3).toString(), "");
    EXPECT_FALSE(q.value(3).isNull());
    EXPECT_TRUE(q.value(4).isNull());  // blank in the branch
}

// Another program in the middle of a change of the previous result's ledger folder (a posting of
// several files) when the new result is ready: the run waits for it in the wait window naming that
// program, and goes on once it ends; a change that outlasts the wait leaves the previous result as
// it was and is named in the refusal.
TEST(Consolidation, AResultFirmAnotherProgramChangesIsWaitedForOrRefusedNamingIt) {
    for (const bool holder_ends : {true, false}) {
        ThreeFirms f;
        f.run(1);
        ASSERT_EQ(f.resultRows(), 4);
        std::unique_ptr<store::Database> held_db;
        std::unique_ptr<store::FolderChange> held_change;
        test::HoldingChild other([&] {
            held_db = std::make_unique<store::Database>(f.result + "/Ucet");
            held_change = std::make_unique<store::FolderChange>(*held_db);
            held_change->stageFile("Poznamka.txt", "rozepsáno");
        });
        ASSERT_TRUE(other.ready());
        const pid_t holder_pid = other.pid();
        QStringList waits;
        install_user_dialogs({{}, {}, {}, {}, {},
                              [&](const QString& text, int, int) {
                                  waits << text;
                                  if (holder_ends) other.end();
                                  return true;
                              },
                              {}});
        set_firm_change_wait_limit(holder_ends ? 600'000 : 300);
        QString refusal;
        try {
            f.run(2);
        } catch (const FileError& e) {
            refusal = e.message();
        }
        set_firm_change_wait_limit(600'000);
        install_widget_dialogs();  // as the test program has them
        const QString who = QStringLiteral("program %1 (uživatel").arg(QCoreApplication::applicationName());
        ASSERT_FALSE(waits.isEmpty());
        EXPECT_TRUE(waits.first().contains(QStringLiteral("proces %1)").arg(holder_pid))) << waits.first().toStdString();
        EXPECT_TRUE(waits.first().startsWith(QStringLiteral("Čekám, až %1").arg(who))) << waits.first().toStdString();
        EXPECT_TRUE(waits.first().contains(QStringLiteral("složky Ucet výsledné firmy %1").arg(f.result)));
        if (holder_ends) {
            EXPECT_EQ(refusal, QString());
            EXPECT_EQ(f.resultRows(), 44);
        } else {
            EXPECT_TRUE(refusal.startsWith(QStringLiteral("Složku Ucet výsledné firmy %1 právě mění %2").arg(f.result, who)))
                << refusal.toStdString();
            EXPECT_TRUE(refusal.contains(QStringLiteral("proces %1)").arg(holder_pid)));
            EXPECT_EQ(f.resultRows(), 4) << "the previous result stays";
        }
        other.end();
        EXPECT_TRUE(f.leftovers().isEmpty()) << f.leftovers().join(", ").toStdString();
    }
}
