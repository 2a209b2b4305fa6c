#include "service/core/firm/firm_switch.h"
#include "shared/core/ini_access.h"
#include "support/temp_folder.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::service;
using morvel::test::TempFolder;

TEST(FirmSwitch, ListsFirmFoldersWithAFirmRecord) {
    TempFolder temp;
    temp.write(QStringLiteral("data/agro23/Ucet/SETUP.DB"), "x");
    temp.write(QStringLiteral("data/STARA24/firma/Setup.Db"), "x");
    temp.write(QStringLiteral("data/AGRO23X/Ucet/Setup.db"), "x");
    temp.write(QStringLiteral("data/25/Ucet/Setup.db"), "x");
    temp.write(QStringLiteral("data/BEZ25/Ucet/Hodnoty.db"), "x");
    temp.write(QStringLiteral("data/SOUBOR26"), "x");
    temp.write(QStringLiteral("data/JINA26/Mzdy/Setup.db"), "x");
    EXPECT_EQ(list_firm_folders(temp.file(QStringLiteral("data"))), QStringList({"agro23", "STARA24"}));
    EXPECT_TRUE(list_firm_folders(temp.file(QStringLiteral("chybi"))).isEmpty());
}

TEST(FirmSwitch, WritesTheFirmUnderEveryModuleKey) {
    TempFolder temp;
    temp.write(QStringLiteral("Morvel.ini"), "[data]\nroot=/data\n");
    const QString ini = temp.file(QStringLiteral("Morvel.ini"));

    switch_firm(ini, QStringLiteral("agro23"));

    for (const QString key : {"uc", "mz", "ma", "fa", "za", "zv"})
        EXPECT_EQ(read_ini_string(ini, QStringLiteral("Firma"), key, QString()), QStringLiteral("agro23"))
            << key.toStdString();
    EXPECT_EQ(read_ini_string(ini, QStringLiteral("data"), QStringLiteral("root"), QString()),
              QStringLiteral("/data"));
    const QString text = QString::fromUtf8(temp.read(QStringLiteral("Morvel.ini")));
    EXPECT_TRUE(
        text.contains(QStringLiteral("uc=agro23\nmz=agro23\nma=agro23\nfa=agro23\nza=agro23\nzv=agro23")))
        << text.toStdString();

    switch_firm(ini, QStringLiteral("FIRMA26"));
    EXPECT_EQ(read_ini_string(ini, QStringLiteral("Firma"), QStringLiteral("zv"), QString()),
              QStringLiteral("FIRMA26"));
}
