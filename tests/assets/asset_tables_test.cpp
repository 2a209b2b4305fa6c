#include "assets/core/control/asset_control_record.h"
#include "assets/core/tables/asset_tables.h"
#include "assets_install.h"
#include "platform/file_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::assets;

namespace {

QByteArray file_bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList index_names(store::Database& db, const QString& table) {
    QStringList names;
    for (const store::IndexDef& ix : db.tableDef(table).indexes) names << ix.name.toLower();
    return names;
}

} // namespace

TEST(AssetControlRecord, FreshFileHoldsTheInstallDriveTaxOnMachinesOff) {
    test::TempFolder temp;
    const QString path = temp.file("rid_DAZ.idx");
    const AssetControlRecord made = AssetControlRecord::load_or_create(path, "C:/Morvel");
    EXPECT_EQ(file_bytes(path), QByteArray("\x01" "C" "\x01\x00", 4));
    EXPECT_EQ(AssetControlRecord::load(path), made);

    // The record changes only in memory until it is saved; an empty drive keeps its zero length.
    AssetControlRecord changed = made;
    changed.ledgerDrive.clear();
    changed.taxValues = false;
    changed.machines = true;
    changed.save(path);
    EXPECT_EQ(file_bytes(path), QByteArray("\x00\x00\x00\x01", 4));
    EXPECT_EQ(AssetControlRecord::load_or_create(path, "D:/x"), changed);
}

TEST(AssetControlRecord, ShortFileIsRefused) {
    test::TempFolder temp;
    temp.write("rid_DAZ.idx", QByteArray("\x01" "C" "\x01", 3));
    EXPECT_THROW(AssetControlRecord::load(temp.file("rid_DAZ.idx")), FileError);
}

TEST(AssetFirmOpening, NewFirmGetsSevenTablesTheUpgradedLayoutsAndAControlFile) {
    test::AssetsInstall install;
    assets::AssetSession session = install.open();
    ASSERT_TRUE(session.isOpen());
    EXPECT_EQ(session.firmLabel, QString::fromUtf8("Zkušební firma s.r.o.  |  2026  |  FIRMA26"));
    EXPECT_EQ(QFileInfo(install.assetsFolder() + "/rid_DAZ.idx").size(), 4);
    store::Database& db = session.database();
    for (const char* table : {"Daz", "pred_daz", "Dhim", "Dhim_vyr", "Mistnost", "Osoby", "Skupiny"})
        EXPECT_TRUE(db.tableExists(table)) << table;
    // The eighth index of the register and the disposals' keys come from the table upgrade.
    EXPECT_EQ(index_names(db, "Daz").size(), 8);
    EXPECT_TRUE(index_names(db, "Daz").contains("by_uc_skup"));
    EXPECT_EQ(db.fieldInfo("Dhim_vyr", "Klice").size, 100);
    EXPECT_EQ(db.fieldInfo("Osoby", "Jmeno").size, 25);

    // A second opening keeps rows and the control record as they are.
    db.insert(small_assets_table, {{"Cislo", "7"}, {"Kusy", 2}});
    AssetControlRecord changed = session.control;
    changed.machines = true;
    changed.save(session.controlPath());
    session.db.reset();
    session = install.open();
    EXPECT_EQ(session.database().scalar("SELECT COUNT(*) FROM Dhim").toInt(), 1);
    EXPECT_TRUE(session.control.machines);
}

TEST(AssetFirmOpening, MissingLedgerFilesAreListedInTheirOrder) {
    test::AssetsInstall install;
    QFile::remove(install.firm.ledgerFolder() + "/Vykony.db");
    QFile::remove(install.firm.ledgerFolder() + "/rid_ucet.idx");
    AssetSession session;
    session.firm = "FIRMA26";
    const AssetOpening opening = open_asset_firm(session, install.firm.dataRoot(), install.temp.path());
    EXPECT_FALSE(session.isOpen());
    EXPECT_EQ(opening.refusal, QString::fromUtf8("V adresáři \"%1\" nebyly nalezeny soubory pro účetnictví:\n"
                                                 "- \"RID_UCET.IDX\"\n- \"VYKONY.DB\"\n\nVe zpracování nelze pokračovat.")
                                   .arg(install.firm.ledgerFolder()));
}

TEST(AssetFirmOpening, WithoutTheAssetsFolderNothingIsCreated) {
    test::AssetsInstall install;
    QDir(install.assetsFolder()).removeRecursively();
    AssetSession session;
    session.firm = "FIRMA26";
    EXPECT_THROW(open_asset_firm(session, install.firm.dataRoot(), install.temp.path()), FileError);
    EXPECT_FALSE(session.isOpen());
    EXPECT_FALSE(QFileInfo::exists(install.assetsFolder()));
}
