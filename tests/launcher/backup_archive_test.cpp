#include "launcher/archive_password.h"
#include "launcher/backup_archive.h"
#include "launcher/backup_run.h"
#include "launcher/backup_window.h"
#include "launcher/launcher_settings.h"
#include "launcher_fixture.h"
#include "platform/ini_file.h"
#include "shared/core/action_error.h"
#include "shared/core/folder_snapshot.h"
#include "shared/ui_helpers.h"
#include "support/document_writers.h"
#include "support/file_modes.h"
#include "support/outside_folder.h"
#include "support/zip_listing.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::launcher;
using morvel::test::make_firm;
using morvel::test::TempFolder;

namespace {

struct SevenZip {
    int exit_code = -1;
    QString output;
};

// 7z with its stdin closed, so a password question ends it instead of waiting.
SevenZip seven_zip(const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start("7z", arguments);
    process.closeWriteChannel();
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAll())};
}

void make_sample_firm(const TempFolder& data) {
    make_firm(data, "Firma24", {"Ucet/Uctovano.db", "Mzdy/Lide.db"}, QDateTime::currentDateTime().addSecs(-60));
    data.write("Firma24/Ucet/.morvel-store", "");
    data.write("Firma24/Ucet/Sestavy/Rozvaha.txt", "Aktiva celkem 1 250 000,00");
    data.write("Firma24/Ucet/stara_zaloha.ZIP", "zip");
    data.write("Firma24/Účetní poznámky.txt", "příliš žluťoučký kůň");
}

} // namespace

TEST(BackupArchive, EntriesLeaveOutZipFilesAndStoreMarkers) {
    TempFolder data;
    make_sample_firm(data);
    EXPECT_EQ(morvel::backup_entries(data.file("Firma24")),
              QStringList({"Firma/", "Firma/Setup.Db", "Mzdy/", "Mzdy/Lide.db", "Ucet/", "Ucet/Sestavy/",
                           "Ucet/Sestavy/Rozvaha.txt", "Ucet/Uctovano.db", "Účetní poznámky.txt"}));
}

TEST(BackupArchive, OpensWithSevenZipOnlyWithThePassword) {
    TempFolder data;
    TempFolder target;
    make_sample_firm(data);
    const QString archive = target.file("Firma24 - #17.zal");
    std::vector<int> progress;
    write_firm_archive(data.file("Firma24"), archive, "tulbex", [&](int percent) { progress.push_back(percent); });

    const SevenZip listing = seven_zip({"l", "-slt", "-tzip", archive});
    ASSERT_EQ(listing.exit_code, 0) << listing.output.toStdString();
    EXPECT_EQ(listing.output.count("Method = AES-256 Deflate"), 5) << listing.output.toStdString();
    EXPECT_TRUE(listing.output.contains("Comment = " + data.file("Firma24")));
    EXPECT_FALSE(listing.output.contains(".morvel-store"));
    EXPECT_FALSE(listing.output.contains("stara_zaloha"));

    EXPECT_EQ(seven_zip({"t", "-tzip", "-pwrong", archive}).exit_code, 2);
    EXPECT_NE(seven_zip({"t", "-tzip", archive}).exit_code, 0);

    // A name in the OEM code page is written out by 7z here as its raw bytes, which no test could
    // clean up; it is read to the output instead (the names' test reads the name itself).
    const SevenZip extracted =
        seven_zip({"x", "-tzip", "-ptulbex", "-o" + target.file("out"), "-x!*pozn*", archive});
    ASSERT_EQ(extracted.exit_code, 0) << extracted.output.toStdString();
    EXPECT_EQ(target.read("out/Ucet/Sestavy/Rozvaha.txt"), "Aktiva celkem 1 250 000,00");
    const SevenZip oem_named = seven_zip({"x", "-tzip", "-ptulbex", "-so", archive, "*pozn*"});
    EXPECT_TRUE(oem_named.output.contains("příliš žluťoučký kůň")) << oem_named.output.toStdString();
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 100);
    EXPECT_FALSE(QFileInfo::exists(archive + ".part"));
}

// A link in the firm (to a key of the user's, to a folder) is no part of it: the backup leaves
// it out, the run says so, and no byte of the link's target is in the archive.
TEST(BackupRun, LeavesLinksOutOfTheArchiveAndSaysSo) {
    TempFolder data;
    TempFolder target;
    make_sample_firm(data);
    const test::OutsideFolder outside(target);
    ASSERT_TRUE(QFile::link(outside.file(), data.file("Firma24/Mzdy/id_rsa")));
    ASSERT_TRUE(outside.plantAt(data.file("Firma24/Ucet/Dokumenty")));
    const BackupRun run = back_up_firms(data.path(), target.path(), {"Firma24"}, "tulbex");
    ASSERT_EQ(run.archives.size(), 1);
    EXPECT_EQ(run.left_out_links_line,
              "Odkazy se do archivu neukládají, vynechány byly: Firma24/Mzdy/id_rsa (odkaz na " +
                  outside.file() + "), Firma24/Ucet/Dokumenty (odkaz na " + outside.path() + ").");
    const SevenZip listing = seven_zip({"l", "-tzip", run.archives[0]});
    ASSERT_EQ(listing.exit_code, 0) << listing.output.toStdString();
    EXPECT_TRUE(listing.output.contains("Rozvaha.txt"));
    EXPECT_FALSE(listing.output.contains("id_rsa") || listing.output.contains("Dokumenty"))
        << listing.output.toStdString();
    const SevenZip contents = seven_zip({"x", "-tzip", "-ptulbex", "-so", run.archives[0], "-x!*pozn*"});
    EXPECT_TRUE(contents.output.contains("Aktiva celkem"));
    EXPECT_FALSE(contents.output.contains(QString::fromUtf8(test::OutsideFolder::contents())));
    EXPECT_TRUE(outside.untouched());
}

TEST(BackupArchive, TakenWhileFourProgramsWriteEveryTableIsWholeAndSound) {
    TempFolder data;
    TempFolder target;
    make_sample_firm(data);
    const QString ledger = data.file("Firma24/Ucet");
    QFile::remove(ledger + "/Uctovano.db");
    morvel::test::DocumentWriters::create_table(ledger, 4000);
    QStringList archives;
    {
        morvel::test::DocumentWriters writers(ledger, 4);
        const int before = writers.documents();
        for (int i = 0; i < 3; ++i) {
            archives << target.file(QStringLiteral("Firma24 - #%1.zal").arg(i));
            write_firm_archive(data.file("Firma24"), archives.last(), "tulbex");
        }
        EXPECT_GT(writers.documents(), before) << "the writers did not write during the backups";
    }
    for (const QString& archive : archives) {
        const QString out = target.file("out/" + QFileInfo(archive).completeBaseName());
        const SevenZip extracted = seven_zip({"x", "-tzip", "-ptulbex", "-o" + out, archive});
        ASSERT_EQ(extracted.exit_code, 0) << extracted.output.toStdString();
        int documents = 0;
        EXPECT_EQ(morvel::test::whole_documents_fault(out + "/Ucet/Doklady.db", &documents), "");
        EXPECT_GE(documents, 4000);
        EXPECT_EQ(QDir(out + "/Ucet").entryList(QDir::Files | QDir::Hidden).filter("journal"), QStringList());
    }
}

TEST(BackupArchive, NamesStayInTheOemCodePageWhereTheyFitAndTakeUtf8Otherwise) {
    TempFolder data;
    TempFolder target;
    make_sample_firm(data);
    data.write("Firma24/Ucet/Účetní sestava – řádky.txt", "pomlčka");
    write_firm_archive(data.file("Firma24"), target.file("a.zal"), "tulbex");
    const QStringList names = morvel::test::zip_entry_names(target.file("a.zal"));
    EXPECT_TRUE(names.contains("U Ucet/Účetní sestava – řádky.txt")) << names.join('\n').toStdString();
    EXPECT_TRUE(names.contains("O Účetní poznámky.txt")) << names.join('\n').toStdString();
    EXPECT_TRUE(names.contains("O Ucet/Sestavy/Rozvaha.txt"));
}

TEST(BackupArchive, ReplacesAnArchiveOfTheSameNameAndRefusesAnEmptyPassword) {
    TempFolder data;
    TempFolder target;
    make_sample_firm(data);
    target.write("a.zal", "old contents");
    write_firm_archive(data.file("Firma24"), target.file("a.zal"), "nove-heslo");
    EXPECT_EQ(seven_zip({"t", "-tzip", "-pnove-heslo", target.file("a.zal")}).exit_code, 0);
    EXPECT_THROW(write_firm_archive(data.file("Firma24"), target.file("b.zal"), ""), ActionError);
    EXPECT_FALSE(QFileInfo::exists(target.file("b.zal")));
}

TEST(BackupRun, ArchiveNamesCarryARandomNumber) {
    TempFolder data;
    TempFolder target;
    make_sample_firm(data);
    const QStringList first = back_up_firms(data.path(), target.path(), {"Firma24"}, "tulbex").archives;
    const QStringList second = back_up_firms(data.path(), target.path(), {"Firma24"}, "tulbex").archives;
    ASSERT_EQ(first.size(), 1);
    ASSERT_EQ(second.size(), 1);
    EXPECT_NE(first[0], second[0]);
    const QRegularExpression pattern("^Firma24 - #(\\d+)\\.zal$");
    for (const QString& path : first + second) {
        const auto match = pattern.match(QFileInfo(path).fileName());
        ASSERT_TRUE(match.hasMatch()) << path.toStdString();
        EXPECT_LE(match.captured(1).toLongLong(), 2147483646LL);
    }
    EXPECT_THROW(back_up_firms(data.path(), target.file("chybi"), {"Firma24"}, "tulbex"), ActionError);
}

namespace {

struct BackupWindowFixture {
    TempFolder install;
    TempFolder data;
    TempFolder target;
    LauncherSettings settings;
    int asked = 0;
    ArchivePassword password{[this](const QString&) {
                                 ++asked;
                                 return std::optional<QString>("zadane-heslo");
                             },
                             "morvel-test-" + QString::number(QDateTime::currentMSecsSinceEpoch())};
    QString ini() const { return install.file("Morvel.ini"); }
    BackupWindowFixture() {
        settings.data_root = data.path();
        settings.backup_root = target.path();
        settings.last_backup = QDateTime::currentDateTime().addDays(-1);
    }
};

} // namespace

TEST(BackupWindow, RunWritesArchivesAndAdvancesTheLastBackup) {
    BackupWindowFixture f;
    make_sample_firm(f.data);
    make_firm(f.data, "Druha24", {"Zudodo/Pohyby.db"}, QDateTime::currentDateTime().addSecs(-60));
    make_firm(f.data, "Stara24", {"Ucet/Uctovano.db"}, QDateTime::currentDateTime().addDays(-5));
    BackupWindow window(f.ini(), f.settings, f.password);
    ASSERT_EQ(window.zjisti_datove_slozky(), 2);
    EXPECT_EQ(window.firms(), QStringList({"Druha24", "Firma24"}));

    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    EXPECT_EQ(window.run_backup(), "");
    const QStringList archives = QDir(f.target.path()).entryList({"*.zal"}, QDir::Files, QDir::Name);
    ASSERT_EQ(archives.size(), 2);
    EXPECT_TRUE(archives[0].startsWith("Druha24 - #"));
    EXPECT_TRUE(archives[1].startsWith("Firma24 - #"));
    // The new password is asked twice, once for the whole run; no built-in word opens the archive.
    EXPECT_EQ(f.asked, 2);
    EXPECT_FALSE(window.password_note().isEmpty());
    EXPECT_EQ(seven_zip({"t", "-tzip", "-pzadane-heslo", f.target.file(archives[0])}).exit_code, 0);
    EXPECT_NE(seven_zip({"t", "-tzip", "-ptulbex", f.target.file(archives[0])}).exit_code, 0);
    EXPECT_GE(f.settings.last_backup, before);
    const IniDocument ini = IniDocument::load(f.ini());
    EXPECT_EQ(ini.value("Backup", "posledni_zalohovani").value_or(""), backup_time_text(f.settings.last_backup));
    EXPECT_EQ(ini.value("Backup", "root").value_or(""), f.target.path());
    EXPECT_FALSE(ini.text().contains("zadane-heslo"));
    EXPECT_EQ(window.zjisti_datove_slozky(), 0);

    // An empty list still runs: nothing written, the time advances.
    f.settings.last_backup = f.settings.last_backup.addDays(-3);
    EXPECT_EQ(window.run_backup(), "");
    EXPECT_EQ(QDir(f.target.path()).entryList({"*.zal"}, QDir::Files).size(), 2);
    EXPECT_GE(f.settings.last_backup, before);
}

TEST(BackupWindow, FailureStopsTheRunAndKeepsTheLastBackupTime) {
    BackupWindowFixture f;
    make_firm(f.data, "Prvni24", {"Ucet/Uctovano.db"}, QDateTime::currentDateTime());
    make_firm(f.data, "Zmizela24", {"Ucet/Uctovano.db"}, QDateTime::currentDateTime());
    BackupWindow window(f.ini(), f.settings, f.password);
    ASSERT_EQ(window.zjisti_datove_slozky(), 2);
    QDir(f.data.file("Zmizela24")).removeRecursively();
    const QDateTime last = f.settings.last_backup;

    const QString error = window.run_backup();
    EXPECT_TRUE(error.contains("Zmizela24")) << error.toStdString();
    EXPECT_EQ(QDir(f.target.path()).entryList({"Prvni24*.zal"}, QDir::Files).size(), 1);  // kept
    EXPECT_EQ(f.settings.last_backup, last);
    EXPECT_FALSE(IniDocument::load(f.ini()).value("Backup", "posledni_zalohovani").has_value());
    EXPECT_TRUE(window.isEnabled());
}

TEST(BackupWindow, MissingTargetDisablesTheRunWithinATick) {
    BackupWindowFixture f;
    BackupWindow window(f.ini(), f.settings, f.password);
    window.show();
    EXPECT_TRUE(window.action_backup()->isEnabled());
    auto* warning = window.findChild<QLabel*>("lbNedostupny");
    ASSERT_NE(warning, nullptr);
    EXPECT_FALSE(warning->isVisible());
    window.set_backup_root(f.target.file("odpojeny-disk"));
    EXPECT_FALSE(window.action_backup()->isEnabled());
    EXPECT_TRUE(warning->isVisible());
    EXPECT_EQ(window.run_backup(), "Cíl není dostupný!");

    QDir().mkdir(f.target.file("odpojeny-disk"));
    QElapsedTimer waited;
    waited.start();
    while (!window.action_backup()->isEnabled() && waited.elapsed() < 5000) QCoreApplication::processEvents();
    EXPECT_TRUE(window.action_backup()->isEnabled());

    auto* ask = window.findChild<QCheckBox*>("cbDotaz");
    ASSERT_NE(ask, nullptr);
    EXPECT_TRUE(ask->isChecked());
    ask->setChecked(false);
    window.reject();
    EXPECT_FALSE(read_ask_at_close(f.ini()));
}

TEST(BackupWindow, OffersToCreateAMissingBackupFolderPrivateToItsOwner) {
    BackupWindowFixture f;
    make_sample_firm(f.data);
    BackupWindow window(f.ini(), f.settings, f.password);
    window.show();
    auto* create = window.findChild<QPushButton*>("btVytvorit");
    ASSERT_NE(create, nullptr);
    EXPECT_FALSE(create->isVisible());
    const QString missing = f.target.file("nove/Zalohy");
    window.set_backup_root(missing);
    EXPECT_TRUE(create->isVisible());
    EXPECT_TRUE(create->text().contains("&"));  // an Alt key

    morvel::test::ScopedUmask session_mask(022);
    create->click();
    ASSERT_TRUE(QFileInfo(missing).isDir());
    EXPECT_TRUE(window.action_backup()->isEnabled());
    EXPECT_FALSE(create->isVisible());
    EXPECT_EQ(morvel::test::file_mode(missing), 0700);
    EXPECT_EQ(morvel::test::file_mode(f.target.file("nove")), 0700);

    // The archives written there are the owner's alone as well.
    window.zjisti_datove_slozky();
    auto told = morvel::test::answer_next_box();  // where the new password is kept
    EXPECT_EQ(window.run_backup(), "");
    EXPECT_EQ(told->text, window.password_note());
    const QStringList archives = QDir(missing).entryList({"*.zal"}, QDir::Files);
    ASSERT_EQ(archives.size(), 1);
    EXPECT_EQ(morvel::test::file_mode(missing + "/" + archives[0]), 0600);

    // A file of that name is not offered as a folder to make.
    QFile(f.target.file("soubor")).open(QIODevice::WriteOnly);
    window.set_backup_root(f.target.file("soubor"));
    EXPECT_FALSE(create->isVisible());
}
