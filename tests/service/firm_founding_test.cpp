#include "ledger/core/firm/firm_setup.h"
#include "platform/store/database.h"
#include "service/firm/firm_founding.h"
#include "shared/ini_access.h"
#include "support/temp_folder.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::service;
using morvel::test::TempFolder;

namespace {

const QString name_missing = QStringLiteral("Název firmy musí být vyplněn.");
const QString address_missing = QStringLiteral("Adresa firmy musí být vyplněna.");
const QString ico_missing = QStringLiteral("IČO firmy musí být vyplněno.");
const QString forbidden = QStringLiteral("Složka firmy obsahuje nepovolené znaky.");
const QString too_short = QStringLiteral("Složka firmy mít alespoň 3 znaky.");
const QString no_year = QStringLiteral("Složka firmy musí končit rokem ve formátu RR.");
const QString no_root = QStringLiteral("Kořenová složka neexistuje.");

const FirmAddress full_address{QStringLiteral("Agro s.r.o."), QString(), QStringLiteral("Brno 602 00"),
                               QStringLiteral("12345679"), QString()};

// Entries of a folder, hidden store files left out.
QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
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
