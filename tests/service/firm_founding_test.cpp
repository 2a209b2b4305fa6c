#include "ledger/core/firm/firm_folders.h"
#include "ledger/core/firm/firm_setup.h"
#include "platform/private_files.h"
#include "platform/store/database.h"
#include "service/core/firm/firm_founding.h"
#include "service/core/firm/firm_switch.h"
#include "shared/core/ini_access.h"
#include "support/file_modes.h"
#include "support/outside_folder.h"
#include "support/temp_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QDirIterator>
#include <gtest/gtest.h>

#include <csignal>
#include <poll.h>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

using namespace morvel;
using namespace morvel::service;
using morvel::test::TempFolder;

namespace {

const QString name_missing = QStringLiteral("Název firmy musí být vyplněn.");
const QString address_missing = QStringLiteral("Adresa firmy musí být vyplněna.");
const QString ico_missing = QStringLiteral("IČO firmy musí být vyplněno.");
const QString forbidden = QStringLiteral("Složka firmy obsahuje nepovolené znaky.");
const QString too_short = QStringLiteral("Složka firmy musí mít alespoň 3 znaky.");
const QString no_year = QStringLiteral("Složka firmy musí končit rokem ve formátu RR.");
const QString no_root = QStringLiteral("Kořenová složka neexistuje.");

const FirmAddress full_address{QStringLiteral("Agro s.r.o."), QString(), QStringLiteral("Brno 602 00"),
                               QStringLiteral("12345679"), QString()};

// Entries of a folder, hidden store files left out.
QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
}

// The hidden folders foundings of `name` build in.
QStringList building_folders(const QString& root, const QString& name) {
    return QDir(root).entryList({QLatin1Char('.') + name + QLatin1Char('*')},
                                QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

TEST(FirmFounding, EntryCheck) {
    TempFolder temp;
    const QString root = temp.mkdir(QStringLiteral("data"));
    temp.mkdir(QStringLiteral("data/agro23"));
    struct Case {
        QString folder;
        FirmAddress address;
        QStringList expected;
        bool root_exists = true;
    };
    const FirmAddress blank{QStringLiteral("  "), QStringLiteral("Druhý řádek"), QString(),
                            QStringLiteral(" "), QString()};
    const Case cases[] = {
        {QStringLiteral("FIRMA26"), full_address, {}},
        {QStringLiteral("OBEC 2 (+)10"), full_address, {}},
        {QStringLiteral("   FIRMA26  "), full_address, {}},
        {QStringLiteral("Žluťoučký kůň@&#-39"), full_address, {}},
        {QStringLiteral("AGRO09"), full_address, {no_year}},
        {QStringLiteral("AGRO40"), full_address, {no_year}},
        {QStringLiteral("AGRO2X"), full_address, {no_year}},
        {QStringLiteral("AB"), full_address, {too_short, no_year}},
        {QStringLiteral("   "), full_address, {too_short}},
        {QStringLiteral("AGRO/23"), full_address, {forbidden}},
        {QStringLiteral("AGRO_23"), full_address, {forbidden}},
        {QStringLiteral("../x23"), full_address, {forbidden}},
        {QStringLiteral("A_"), full_address, {forbidden, too_short, no_year}},
        {QStringLiteral("AGRO23"), full_address, {QStringLiteral("Složka firmy AGRO23 již existuje.")}},
        {QStringLiteral("FIRMA26"), blank, {name_missing, address_missing, ico_missing}},
        {QStringLiteral("A_"),
         blank,
         {name_missing, address_missing, ico_missing, forbidden, too_short, no_year, no_root},
         false},
    };
    for (const Case& c : cases) {
        const QString data_root = c.root_exists ? root : temp.file(QStringLiteral("chybi"));
        EXPECT_EQ(check_new_firm(data_root, c.folder, c.address), c.expected) << c.folder.toStdString();
    }
}

TEST(FirmFounding, CreatesTheModuleFoldersFirmIniAndFirmRecord) {
    TempFolder temp;
    const QString root = temp.mkdir(QStringLiteral("data"));
    const FirmAddress address{QStringLiteral("Agro s.r.o."), QStringLiteral("Družstevní 5"),
                              QStringLiteral("Brno 602 00"), QStringLiteral("12345679"),
                              QStringLiteral("CZ12345679")};

    EXPECT_EQ(found_firm(root, QStringLiteral("  AGRO23 "), address), QStringList());

    EXPECT_EQ(entries(root), QStringList({"AGRO23"}));
    const QString firm = root + QStringLiteral("/AGRO23");
    EXPECT_EQ(entries(firm), QStringList({"Inv_maj", "Mzdy", "Ucet", "Vuradur", "Zodoziv", "Zudodo"}));
    for (const QString module : {"Inv_maj", "Mzdy", "Vuradur", "Zodoziv", "Zudodo"})
        EXPECT_TRUE(entries(firm + u'/' + module).isEmpty()) << module.toStdString();
    const QString ledger = firm + QStringLiteral("/Ucet");
    EXPECT_EQ(entries(ledger), QStringList({"Firma.ini", "Setup.db"}));
    EXPECT_EQ(read_ini_integer(ledger + QStringLiteral("/Firma.ini"), QStringLiteral("global"),
                               QStringLiteral("verze"), 0),
              6);

    store::Database db(ledger);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Setup")).toInt(), 1);
    EXPECT_EQ(ledger::read_firm_setup(db), address);
    EXPECT_EQ(db.fieldInfo(QStringLiteral("Setup"), QStringLiteral("DIC")).size, 14);
}

TEST(FirmFounding, RefusedEntryCreatesNothing) {
    TempFolder temp;
    const QString root = temp.mkdir(QStringLiteral("data"));
    EXPECT_EQ(found_firm(root, QStringLiteral("AGRO2X"), full_address), QStringList({no_year}));
    EXPECT_TRUE(entries(root).isEmpty());
}

namespace {

// A whole firm: its record row and Firma.ini are there.
bool complete_firm(const QString& firm_folder) {
    const QString ledger = firm_folder + QStringLiteral("/Ucet");
    if (read_ini_integer(ledger + QStringLiteral("/Firma.ini"), QStringLiteral("global"), QStringLiteral("verze"), 0) != 6)
        return false;
    try {
        store::Database db(ledger);
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM Setup")).toInt() == 1;
    } catch (const store::StoreError&) {
        return false;
    }
}

// Founds the firm after a byte on `started`; killed by the test at some moment of its work.
[[noreturn]] void found_when_told(const QString& root, const QString& name, int started) {
    const char go = 1;
    if (write(started, &go, 1) != 1) _exit(3);
    _exit(found_firm(root, name, full_address).isEmpty() ? 0 : 1);
}

} // namespace

TEST(FirmFounding, AKilledFoundingLeavesNoHalfFirmAndFoundingAgainWorks) {
    TempFolder temp;
    const QString root = temp.mkdir(QStringLiteral("data"));
    std::mt19937 random(20261217);
    std::uniform_int_distribution<int> pause_us(0, 15000);
    int killed_midway = 0;
    for (int year = 10; year < 30; ++year) {
        const QString name = QStringLiteral("ZABITA%1").arg(year);
        int started[2];
        ASSERT_EQ(pipe(started), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(started[0]);
            found_when_told(root, name, started[1]);
        }
        close(started[1]);
        pollfd watch{started[0], POLLIN, 0};
        char go = 0;
        ASSERT_TRUE(poll(&watch, 1, -1) == 1 && read(started[0], &go, 1) == 1);  // a child that ends closes the pipe
        usleep(static_cast<useconds_t>(pause_us(random)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        close(started[0]);

        // Every list shows whole firms only.
        for (const QString& firm : service::list_firm_folders(root) + ledger::list_firm_folders(root))
            EXPECT_TRUE(complete_firm(root + u'/' + firm)) << firm.toStdString();
        const bool founded = QFileInfo::exists(root + u'/' + name);
        if (founded) {
            EXPECT_TRUE(complete_firm(root + u'/' + name)) << name.toStdString();
            continue;
        }
        ++killed_midway;
        EXPECT_EQ(found_firm(root, name, full_address), QStringList()) << name.toStdString();
        EXPECT_TRUE(complete_firm(root + u'/' + name)) << name.toStdString();
        EXPECT_EQ(building_folders(root, name), QStringList()) << name.toStdString();
    }
    EXPECT_EQ(service::list_firm_folders(root).size(), 20);
    RecordProperty("killed_midway", killed_midway);
}

TEST(FirmFounding, ALeftoverOfAKilledFoundingIsNoFirmAndIsReplaced) {
    TempFolder temp;
    const QString root = temp.mkdir(QStringLiteral("data"));
    // What a killed founding left: the firm is complete inside, yet it is no firm.
    const QString leftover = founding_folder(root, QStringLiteral("AGRO23"));
    ASSERT_EQ(found_firm(root, QStringLiteral("STARA23"), full_address), QStringList());
    ASSERT_TRUE(QDir().rename(root + QStringLiteral("/STARA23"), leftover));
    EXPECT_TRUE(service::list_firm_folders(root).isEmpty());
    EXPECT_TRUE(ledger::list_firm_folders(root).isEmpty());
    EXPECT_TRUE(check_new_firm(root, QStringLiteral("AGRO23"), full_address).isEmpty());

    // Founding again replaces the leftover by the whole firm.
    EXPECT_EQ(found_firm(root, QStringLiteral("AGRO23"), full_address), QStringList());
    EXPECT_TRUE(complete_firm(root + QStringLiteral("/AGRO23")));
    EXPECT_FALSE(QFileInfo::exists(leftover));
    EXPECT_EQ(service::list_firm_folders(root), QStringList({"AGRO23"}));
}

// Two foundings of one name at once, in two programs: each builds in a folder of its own, so the
// second never removes what the first fills; the first placed is the firm, the second is refused
// and leaves nothing aside.
TEST(FirmFounding, TwoFoundingsOfOneNameEachBuildInAFolderOfTheirOwn) {
    TempFolder temp;
    const QString root = temp.mkdir(QStringLiteral("data"));
    FirmAside first(root, QStringLiteral("DVOJE26"), full_address);
    ASSERT_EQ(first.faults(), QStringList());
    const FirmAddress other{QStringLiteral("Druhá s.r.o."), QString(), QStringLiteral("Brno 602 00"),
                            QStringLiteral("87654321"), QString()};
    // The second founding runs in a program of its own, which holds its folder while it builds.
    int built[2], placed[2];
    ASSERT_TRUE(pipe(built) == 0 && pipe(placed) == 0);
    const pid_t second = fork();
    if (second == 0) {
        close(built[0]);
        close(placed[1]);
        FirmAside aside(root, QStringLiteral("DVOJE26"), other);
        const char done = aside.faults().isEmpty() ? 1 : 2;
        if (write(built[1], &done, 1) != 1) _exit(3);
        char go = 0;
        if (read(placed[0], &go, 1) < 0) _exit(4);  // the end of the pipe: the first firm is placed
        _exit(aside.place().isEmpty() ? 0 : 5);
    }
    close(built[1]);
    close(placed[0]);
    char done = 0;
    ASSERT_EQ(read(built[0], &done, 1), 1);  // a second founding that ends closes the pipe
    close(built[0]);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(building_folders(root, QStringLiteral("DVOJE26")).size(), 2);
    EXPECT_TRUE(complete_firm(first.folder()));
    EXPECT_EQ(first.place(), QStringList());
    close(placed[1]);
    int status = 0;
    waitpid(second, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 5) << status;
    EXPECT_TRUE(complete_firm(root + QStringLiteral("/DVOJE26")));
    store::Database ledger(root + QStringLiteral("/DVOJE26/Ucet"));
    EXPECT_EQ(ledger.scalar(QStringLiteral("SELECT ICO FROM Setup")).toString(), QStringLiteral("12345679"));
    EXPECT_EQ(building_folders(root, QStringLiteral("DVOJE26")), QStringList());
}

// A link planted under the founding's building name goes as a link: the firm is built in a folder
// of its own, and the linked folder keeps its files.
TEST(FirmFounding, ALinkAtTheBuildingNameLeavesItsTargetUntouched) {
    TempFolder temp;
    const QString root = temp.mkdir(QStringLiteral("data"));
    const test::OutsideFolder outside(temp);
    ASSERT_TRUE(outside.plantAt(founding_folder(root, QStringLiteral("NOVA26"))));
    EXPECT_EQ(found_firm(root, QStringLiteral("NOVA26"), full_address), QStringList());
    EXPECT_FALSE(QFileInfo(root + QStringLiteral("/NOVA26")).isSymLink());
    EXPECT_TRUE(complete_firm(root + QStringLiteral("/NOVA26")));
    EXPECT_TRUE(outside.untouched());
}

// A founded firm holds wages and birth numbers: on a computer with several accounts only its
// owner reads it, whatever the session's umask, or the owner's group where the office shares it.
TEST(FirmFounding, TheFirmIsItsOwnersAloneOrItsGroupsWhereTheOfficeSharesIt) {
    TempFolder temp;
    const QString root = temp.mkdir(QStringLiteral("data"));
    const FirmAddress address{QStringLiteral("Agro s.r.o."), QStringLiteral("Družstevní 5"),
                              QStringLiteral("Brno 602 00"), QStringLiteral("12345679"),
                              QStringLiteral("CZ12345679")};
    morvel::test::ScopedUmask session_mask(022);
    for (const DataSharing sharing : {DataSharing::Owner, DataSharing::Group}) {
        set_data_sharing(sharing);
        const int folder_mode = sharing == DataSharing::Owner ? 0700 : 0770;
        const int file_mode = sharing == DataSharing::Owner ? 0600 : 0660;
        const QString name = sharing == DataSharing::Owner ? QStringLiteral("AGRO23") : QStringLiteral("SKUP23");
        ASSERT_EQ(found_firm(root, name, address), QStringList());
        const QString firm = root + u'/' + name;
        EXPECT_EQ(morvel::test::file_mode(firm), folder_mode);
        int files = 0;
        QDirIterator it(firm, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const bool folder = it.fileInfo().isDir();
            files += folder ? 0 : 1;
            EXPECT_EQ(morvel::test::file_mode(path), folder ? folder_mode : file_mode) << path.toStdString();
        }
        EXPECT_GE(files, 2);  // Firma.ini and Setup.db at least
    }
    set_data_sharing(DataSharing::Owner);
}
