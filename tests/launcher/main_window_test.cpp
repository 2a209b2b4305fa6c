#include "launcher/windows/backup_window.h"
#include "launcher/main_window/main_window.h"
#include "launcher/windows/settings_window.h"
#include "platform/ini_file.h"
#include "shared/core/module_state.h"
#include "launcher_fixture.h"
#include "shared/ui_helpers.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::launcher;
using morvel::test::make_firm;
using morvel::test::TempFolder;

namespace {

const QDateTime kLastBackup = QDateTime::currentDateTime().addSecs(-3600);

struct Launcher {
    TempFolder install;
    TempFolder home;
    QString data() const { return home.file("data"); }
    Launcher() {
        install.write("Morvel.ini", ("[data]\nroot=" + data() + "\n[Backup]\nposledni_zalohovani=" +
                                     backup_time_text(kLastBackup) + "\n")
                                        .toUtf8());
        make_firm(home, "data/Firma24", {"Ucet/Uctovano.db"}, kLastBackup.addSecs(-600));
    }
    std::unique_ptr<MainWindow> open(const QString& disabled = {}) {
        auto window = std::make_unique<MainWindow>(
            LauncherContext{{install.path(), home.path()}, disabled, [](const QString&) { return std::optional<QString>("x"); }});
        window->show();
        return window;
    }
};

} // namespace

TEST(MainWindow, ListedActionsAreDisabledForTheUser) {
    Launcher launcher;
    auto window = launcher.open("acMzdy#acRaruzezu#acZalohovat#");
    EXPECT_FALSE(window->action("acMzdy")->isEnabled());
    EXPECT_FALSE(window->action("acRaruzezu")->isEnabled());
    EXPECT_TRUE(window->action("acUcetnictvi")->isEnabled());
    EXPECT_TRUE(window->action("acNastaveniProgramu")->isEnabled());
    EXPECT_EQ(window->windowTitle(), "Morvel verze 340");

    // Even with a changed firm the backup stays off for this user.
    make_firm(launcher.home, "data/Firma24", {"Ucet/Uctovano.db"}, QDateTime::currentDateTime());
    window->refresh_backup_action();
    EXPECT_FALSE(window->action("acZalohovat")->isEnabled());
    window->hide();
}

TEST(MainWindow, StartsOnTheFirstModuleTheUserMayRunAndEnterRunsIt) {
    Launcher launcher;
    for (const auto& [disabled, first] : {std::pair{"", "btUcetnictvi"}, {"acUcetnictvi#", "btMzdy"}}) {
        auto window = launcher.open(QString::fromLatin1(disabled));
        test::show_active(window.get());
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr) << disabled;
        EXPECT_EQ(focused->objectName(), first) << disabled;
        auto told = test::answer_next_box();
        QTest::keyClick(focused, Qt::Key_Return);
        ASSERT_TRUE(test::wait_until([&] { return told->seen; })) << "Enter did not start the module";
        EXPECT_TRUE(told->text.endsWith("nebyl nalezen.")) << told->text.toStdString();
        window->hide();
    }
}

TEST(MainWindow, FirstStartStoresTheTimeAndOffersNoBackup) {
    TempFolder install;
    TempFolder home;
    install.write("Morvel.ini", ("[data]\nroot=" + home.file("data") + "\n").toUtf8());
    make_firm(home, "data/Firma24", {"Ucet/Uctovano.db"}, QDateTime::currentDateTime().addSecs(-60));
    MainWindow window({{install.path(), home.path()}, {}, {}});
    window.show();
    EXPECT_TRUE(IniDocument::load(install.file("Morvel.ini")).value("Backup", "posledni_zalohovani").has_value());
    EXPECT_FALSE(window.action("acZalohovat")->isEnabled());
    EXPECT_TRUE(QFileInfo(home.file("MorvelZalohy")).isDir());
    EXPECT_EQ(module_state().data_root, home.file("data"));
    EXPECT_FALSE(window.findChild<QLabel*>("lbVerze")->isVisibleTo(&window));  // no server, no check
    window.hide();
}

TEST(MainWindow, ModuleThatChangedATableEnablesTheBackup) {
    Launcher launcher;
    // The module writes a table of the firm, as a real module run would.
    morvel::test::write_script(launcher.install, "Ucet/Ledgrix",
                               ("[ \"$1\" = menu ] && printf x > '" + launcher.data() + "/Firma24/Ucet/Uctovano.db'\n")
                                   .toUtf8());
    auto window = launcher.open();
    EXPECT_FALSE(window->action("acZalohovat")->isEnabled());
    EXPECT_EQ(window->run_module("Ucet/Ledgrix"), "");
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->action("acZalohovat")->isEnabled());
    EXPECT_EQ(window->backup_window()->firms(), QStringList({"Firma24"}));

    const QString missing = window->run_module("Wagedir/Payrix");
    EXPECT_EQ(missing, "Program " + launcher.install.file("Wagedir/Payrix") + " nebyl nalezen.");
    EXPECT_TRUE(window->isVisible());
    window->hide();
}

TEST(SettingsWindow, ChecksTheDataRootAsTyped) {
    TempFolder folder;
    SettingsWindow window;
    LauncherSettings settings;
    settings.data_root = folder.path();
    window.fill(settings, std::nullopt);
    auto* root = window.findChild<QLineEdit*>("scDataRoot");
    auto* faults = window.findChild<QPlainTextEdit*>("scChyby");
    ASSERT_TRUE(root && faults);
    EXPECT_TRUE(faults->isHidden());
    root->setText("C:");
    EXPECT_FALSE(faults->isHidden());
    EXPECT_EQ(faults->toPlainText(), "Složka musí existovat.\nKrátký název.");
    root->setText(folder.file("chybi"));
    EXPECT_EQ(faults->toPlainText(), "Složka musí existovat.");
    root->setText(folder.path() + "/");
    EXPECT_TRUE(faults->isHidden());
    EXPECT_EQ(window.entered(settings).data_root, folder.path());
}

TEST(SettingsWindow, SavedValuesReadBackAndStornoChangesNothing) {
    Launcher launcher;
    auto window = launcher.open();
    SettingsWindow* settings = window->settings_window();
    settings->fill(window->settings(), std::nullopt);
    const QByteArray before = launcher.install.read("Morvel.ini");
    settings->reject();  // Storno: nothing is taken
    EXPECT_EQ(launcher.install.read("Morvel.ini"), before);

    settings->findChild<QLineEdit*>("scDataRoot")->setText(launcher.home.file("jina data") + "/");
    settings->findChild<QLineEdit*>("scDirVystupy")->setText(launcher.home.file("vystupy") + "/");
    settings->findChild<QLineEdit*>("scServer")->setText("https://aktualizace.example");
    for (bool developer : {true, false}) {
        settings->findChild<QCheckBox*>("scDeveloper")->setChecked(developer);
        window->apply_settings_window();
        const IniDocument ini = IniDocument::load(launcher.install.file("Morvel.ini"));
        EXPECT_EQ(ini.value("system", "developer").value_or(""), developer ? "1" : "0");
        EXPECT_EQ(ini.value("data", "root").value_or(""), launcher.home.file("jina data"));
    }
    const LauncherSettings read = load_launcher_settings({launcher.install.path(), launcher.home.path()});
    EXPECT_EQ(read.data_root, launcher.home.file("jina data"));
    EXPECT_EQ(read.outputs_folder, launcher.home.file("vystupy"));
    EXPECT_FALSE(read.developer_mode);
    EXPECT_EQ(read.update_server, "https://aktualizace.example");
    EXPECT_EQ(module_state().data_root, launcher.home.file("jina data"));
    window->hide();
}

// A new backup password is typed twice; saving waits while the two differ.
TEST(SettingsWindow, ANewBackupPasswordIsTypedTwiceTheSame) {
    SettingsWindow settings;
    settings.fill(LauncherSettings{}, std::nullopt);
    settings.show();
    auto* first = settings.findChild<QLineEdit*>("scHesloZaloh");
    auto* second = settings.findChild<QLineEdit*>("scHesloZalohZnovu");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->echoMode(), QLineEdit::Password);
    first->setText("nove-heslo");
    second->setText("nove-hesl");
    EXPECT_FALSE(settings.changed_password().has_value());
    settings.accept();
    EXPECT_TRUE(settings.isVisible());
    EXPECT_EQ(settings.result(), 0);
    EXPECT_TRUE(settings.findChild<QPlainTextEdit*>("scChyby")->toPlainText().contains("neshodují"));
    EXPECT_EQ(settings.focusWidget(), second);
    second->setText("nove-heslo");
    EXPECT_EQ(settings.changed_password().value_or(""), "nove-heslo");
    settings.accept();
    EXPECT_EQ(settings.result(), int(QDialog::Accepted));
}

TEST(LauncherSettings, DefaultsUnderHomeAndBackupTimeText) {
    TempFolder install;
    const LauncherSettings s = load_launcher_settings({install.path(), "/home/ucetni"});
    EXPECT_EQ(s.data_root, "/home/ucetni/MorvelData");
    EXPECT_EQ(s.outputs_folder, "/home/ucetni/MorvelVystupy");
    EXPECT_EQ(s.backup_root, "/home/ucetni/MorvelZalohy");
    EXPECT_TRUE(s.update_server.isEmpty());
    EXPECT_FALSE(s.developer_mode);
    EXPECT_FALSE(QFileInfo::exists(install.file("Morvel.ini")));  // reading creates nothing

    const QDateTime moment(QDate(2026, 3, 5), QTime(14, 5, 0));
    EXPECT_EQ(backup_time_text(moment), "5.3.2026 14:05:00");
    EXPECT_EQ(parse_backup_time("5.3.2026 14:05:00"), moment);
    EXPECT_EQ(parse_backup_time("5.3.2026"), QDateTime(QDate(2026, 3, 5), QTime(0, 0)));
    EXPECT_FALSE(parse_backup_time("včera").isValid());
    EXPECT_EQ(without_trailing_delimiter("/data//"), "/data");
    EXPECT_EQ(without_trailing_delimiter("/"), "/");
}

TEST(MainWindow, StatusLineHasItsFullHeightWithoutTheWindowGrowing) {
    Launcher launcher;
    {
        // The height asked for before the window is shown is what a window manager may keep.
        MainWindow unshown({{launcher.install.path(), launcher.home.path()}, {}, {}});
        EXPECT_GE(unshown.height(), unshown.minimumSizeHint().height());
    }
    auto window = launcher.open();
    auto* status = window->findChild<QLabel*>("lbVerze");
    ASSERT_NE(status, nullptr);
    const QSize opened = window->size();
    // The label shows only once a server answered: a window manager need not let the window grow
    // then, so the line's room is there from the start.
    window->apply_version(kBuildNumber);
    QApplication::processEvents();
    ASSERT_TRUE(status->isVisible());
    EXPECT_EQ(window->size(), opened);
    EXPECT_GE(status->height(), status->sizeHint().height());
    EXPECT_LE(status->mapTo(window.get(), QPoint(0, status->height())).y(), window->height());
    window->hide();
}
