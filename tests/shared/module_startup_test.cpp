#include "shared/core/module_startup.h"
#include "shared/core/module_state.h"
#include "platform/private_files.h"
#include "support/file_modes.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace morvel;
using morvel::test::TempFolder;

namespace {

// An install root with one program folder, and Morvel.ini with the given lines.
struct InstallRoot {
    TempFolder root;
    QString program;
    explicit InstallRoot(const QByteArray& ini = {}) {
        root.mkdir(QStringLiteral("Ucet"));
        program = root.file(QStringLiteral("Ucet/Ledgrix"));
        if (!ini.isEmpty()) root.write(QStringLiteral("Morvel.ini"), ini);
    }
};

} // namespace

TEST(ConfigureModule, WithoutIniTakesTheHomeDefaults) {
    InstallRoot install;
    const QString home = install.root.mkdir(QStringLiteral("home"));
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", home.toUtf8());
    configure_module(QStringLiteral("uc"), install.program);
    qputenv("HOME", oldHome);

    const ModuleState& s = module_state();
    EXPECT_EQ(s.install_root, install.root.path());
    EXPECT_EQ(s.data_root, home + QStringLiteral("/MorvelData"));
    EXPECT_EQ(s.backup_root, home + QStringLiteral("/MorvelZalohy"));
    EXPECT_EQ(s.templates_folder, install.root.path() + QStringLiteral("/sablony"));
    EXPECT_EQ(s.outputs_folder, home + QStringLiteral("/MorvelVystupy"));
    EXPECT_TRUE(QFileInfo(s.outputs_folder).isDir());  // created at start
    EXPECT_TRUE(s.current_firm.isEmpty());
    EXPECT_FALSE(s.developer_mode);
    // the collation self-test ran in the program's folder and passed
    EXPECT_TRUE(QFileInfo::exists(install.root.file(QStringLiteral("Ucet/Cestina.db"))));
}

TEST(ConfigureModule, ReadsFoldersFirmAndDeveloperFromIni) {
    TempFolder data;
    QDir(data.path()).mkdir(QStringLiteral("ABC24"));
    InstallRoot install(QStringLiteral("[data]\nroot=%1/\n[system]\ndeveloper=1\ndir_vystupy=%2\n[Firma]\nuc=ABC24\nmz=SMAZANA24\n")
                            .arg(data.path(), data.file(QStringLiteral("vystupy")))
                            .toUtf8());
    configure_module(QStringLiteral("uc"), install.program);
    EXPECT_EQ(module_state().data_root, data.path());
    EXPECT_EQ(module_state().current_firm, QStringLiteral("ABC24"));
    EXPECT_EQ(module_state().data_ini_path, data.path() + QStringLiteral("/ABC24/Data.ini"));
    EXPECT_TRUE(module_state().developer_mode);

    // a firm whose folder was deleted: no current firm, but Data.ini keeps the configured name
    configure_module(QStringLiteral("mz"), install.program);
    EXPECT_TRUE(module_state().current_firm.isEmpty());
    EXPECT_EQ(module_state().data_ini_path, data.path() + QStringLiteral("/SMAZANA24/Data.ini"));
}

TEST(ConfigureModule, DriveLettersResolveThroughTheDriveMap) {
    TempFolder data;
    InstallRoot install(QStringLiteral("[Jednotky]\nK=%1\n[data]\nroot=K:\\Data\n").arg(data.path()).toUtf8());
    configure_module(QStringLiteral("uc"), install.program);
    EXPECT_EQ(module_state().data_root, data.path() + QStringLiteral("/Data"));
}

TEST(CzechCollation, PassesInAWritableFolderAndReplacesAnOldTable) {
    TempFolder dir;
    dir.write(QStringLiteral("Cestina.db"), "stale");
    int asked = 0;
    set_collation_question([&](const QString&, const QString&) { return ++asked, true; });
    EXPECT_TRUE(check_czech_collation(true, dir.path()));
    EXPECT_EQ(asked, 0);
    set_collation_question({});
}

TEST(CzechCollation, UnwritableProgramFolderRunsTheTestInMemory) {
    TempFolder dir;
    dir.write(QStringLiteral("soubor"), "not a folder");
    // nothing can be created below a plain file, not even by root
    EXPECT_TRUE(check_czech_collation(false, dir.file(QStringLiteral("soubor/Ucet"))));
}

// An office sharing one data root says so in Morvel.ini; otherwise what a run writes is its
// owner's alone, also where another library creates the file.
TEST(ConfigureModule, TheGroupSettingDecidesWhoReadsWhatTheRunWrites) {
    TempFolder install;
    const mode_t before = ::umask(022);
    for (const bool group : {true, false}) {
        install.write("Morvel.ini", group ? "[data]\nsdilet_se_skupinou=1\n" : "[data]\nroot=/srv/data\n");
        apply_data_sharing_setting(install.file("Morvel.ini"));
        EXPECT_EQ(data_sharing(), group ? DataSharing::Group : DataSharing::Owner);
        const QString file = install.file(group ? "skupina.txt" : "vlastnik.txt");
        QFile plain(file);  // a writer that knows nothing of the modes
        ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
        plain.close();
        EXPECT_EQ(morvel::test::file_mode(file), group ? 0660 : 0600);
    }
    ::umask(before);
    set_data_sharing(DataSharing::Owner);
}
