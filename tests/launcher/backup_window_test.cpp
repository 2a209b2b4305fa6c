#include "launcher/core/backup/archive_password.h"
#include "launcher/core/settings/launcher_settings.h"
#include "launcher/windows/backup_window.h"
#include "launcher_fixture.h"
#include "platform/ini_file.h"
#include "shared/ui_helpers.h"
#include "support/file_modes.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::launcher;
using morvel::test::make_firm;
using morvel::test::make_sample_firm;
using morvel::test::seven_zip;
using morvel::test::TempFolder;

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
