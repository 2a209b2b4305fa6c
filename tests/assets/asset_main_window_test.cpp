#include "assets/main_window/asset_main_window.h"
#include "assets/main_window/asset_menu.h"
#include "assets_install.h"
#include "support/firm_list_keys.h"

#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::assets;

namespace {

QByteArray control_bytes(const QString& assets_folder) {
    QFile f(assets_folder + "/rid_DAZ.idx");
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(AssetMainWindow, OpensTheFirmOfMorvelIniWithElevenTasksInThreeGroups) {
    test::AssetsInstall install;
    AssetMainWindow w(install.programPath());
    EXPECT_EQ(w.firmLabelText(), QString::fromUtf8("Zkušební firma s.r.o.  |  2026  |  FIRMA26"));
    ASSERT_TRUE(w.session().isOpen());
    EXPECT_EQ(w.session().year, 2026);
    const QStringList groups{"Dlouhodobý majetek", "Drobný dlouhodobý majetek", "Různé"};
    const int expected[] = {3, 5, 3};
    for (int g = 0; g < 3; ++g) {
        auto* box = w.findChild<QGroupBox*>(QStringLiteral("gbSkupina%1").arg(g + 1));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->title(), groups[g]);
        EXPECT_EQ(box->findChildren<QToolButton*>().size(), expected[g]) << g;
    }
    EXPECT_NE(w.findChild<QToolButton*>("btPrevodDaz2Dhim"), nullptr);
}

TEST(AssetMainWindow, ClosingWritesTheOpenFirmsControlRecordOnly) {
    test::AssetsInstall install;
    const test::FirmFixture other = test::make_ledger_firm(install.temp, "JINA25");
    ledger::LedgerControlRecord::load_or_create(other.ledgerFolder() + "/rid_ucet.idx");
    {
        AssetMainWindow w(install.programPath());
        w.session().control.machines = true;
        w.close();
    }
    EXPECT_EQ(control_bytes(install.assetsFolder()).at(3), 1);

    // A change made before switching firm is lost; the firm open at the end gets its record.
    AssetMainWindow w(install.programPath());
    w.session().control.taxValues = false;
    w.findChild<QPushButton*>("btZmenit")->click();
    w.runAction("acDdmAktualizace");
    EXPECT_EQ(install.told, QStringList{QString::fromUtf8("Nejdříve vyberte firmu.")});
    auto* list = w.findChild<QComboBox*>("cbFirmy");
    emit list->activated(list->findText("JINA25"));
    ASSERT_TRUE(w.session().isOpen());
    EXPECT_EQ(w.session().year, 2025);
    EXPECT_TRUE(install.temp.read("Morvel.ini").contains("ma=JINA25"));
    w.session().control.machines = true;
    w.close();
    EXPECT_EQ(control_bytes(install.assetsFolder()).at(2), 1);
    EXPECT_EQ(control_bytes(other.assetsFolder()).at(3), 1);
}

TEST(AssetMainWindow, WithoutAFirmNothingIsWrittenAndTasksRefuse) {
    test::AssetsInstall install;
    install.temp.write("Morvel.ini", "[data]\nroot=" + install.firm.dataRoot().toUtf8() + "\n");
    AssetMainWindow w(install.programPath());
    EXPECT_EQ(w.firmLabelText(), "Vyber firmu --->");
    w.runAction("acPrevodDaz2Dhim");
    w.close();
    EXPECT_EQ(install.told, QStringList{QString::fromUtf8("Nejdříve vyberte firmu.")});
    EXPECT_FALSE(QFile::exists(install.assetsFolder() + "/rid_DAZ.idx"));
}

TEST(AssetMainWindow, MissingLedgerFilesEndTheProgram) {
    test::AssetsInstall install;
    QFile::remove(install.firm.ledgerFolder() + "/Vykony.db");
    AssetMainWindow w(install.programPath());
    EXPECT_TRUE(w.endRequested());
    ASSERT_EQ(install.told.size(), 1);
    EXPECT_TRUE(install.told.front().contains("\"VYKONY.DB\""));
}

TEST(AssetMainWindow, EscInTheFirmListLeavesTheListNotTheProgram) {
    test::AssetsInstall install;
    AssetMainWindow w(install.programPath());
    test::expect_esc_leaves_firm_list(w);
}
