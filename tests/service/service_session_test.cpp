/*
 * Checks how a ServiceSession finds the current firm when the user changes tabs. select_tab looks
 * up the module's firm in the ini section Firma, checks its folder under the data root, reads the
 * firm's record and returns the label to show. The session remembers its folders between calls, so
 * a tab without a firm, or one that fails, leaves those of the last success in force. A tab change
 * can also move files of an older folder layout. The last test covers a separate check, the
 * message about missing asset files.
 */
#include "platform/store/store_error.h"
#include "service/core/firm/service_session.h"
#include "shared/core/action_error.h"
#include "shared/core/ini_access.h"
#include "support/firm_fixture.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::service;
using morvel::test::FirmFixture;
using morvel::test::TempFolder;

namespace {

// A session over a firm AGRO23 that is the ledger's firm only.
struct SessionFixture {
    // The order of the members matters: the firm is built inside temp, and the session takes the
    // paths of both ini and firm.
    TempFolder temp;
    FirmFixture firm{temp, QStringLiteral("AGRO23")};
    QString ini = temp.file(QStringLiteral("Morvel.ini"));
    ServiceSession session{ini, firm.dataRoot(), QString()};

    SessionFixture() {
        // The ini file is written after the session exists, so the session has to read it at the
        // tab change and not in its constructor.
        write_ini_string(ini, QStringLiteral("Firma"), QStringLiteral("uc"), QStringLiteral("AGRO23"));
    }
};

// The label joins the firm's name, its year and its folder name. The folder name ends in the year,
// so AGRO23 gives 2023.
const QString agro_label = QStringLiteral("Zkušební firma s.r.o.  |  2023  |  AGRO23");

} // namespace

TEST(ServiceSession, TabChangeReadsTheFirmOfItsModule) {
    SessionFixture f;
    // Starts with the opposite of the expected value, which proves that select_tab sets the flag.
    bool no_firm = true;
    EXPECT_EQ(f.session.select_tab(1, &no_firm), agro_label);
    EXPECT_FALSE(no_firm);
    EXPECT_EQ(f.session.year(), 2023);
    EXPECT_EQ(QDir(f.session.module_folder()), QDir(f.firm.ledgerFolder()));

    // The assets module has no firm: the message, and the folders of the last configuring stay.
    EXPECT_EQ(f.session.select_tab(2, &no_firm), QStringLiteral("Zkušební firma s.r.o.  |  2000  |  "));
    EXPECT_TRUE(no_firm);
    EXPECT_TRUE(f.session.current_firm().isEmpty());
    EXPECT_FALSE(f.session.cti_konfiguracni_soubor(QStringLiteral("INV_MAJ")));
    EXPECT_EQ(QDir(f.session.module_folder()), QDir(f.firm.ledgerFolder()));

    // Tab 0 belongs to no module: it has no label, and the ledger folder stays set.
    EXPECT_EQ(f.session.select_tab(0), QString());
    EXPECT_EQ(QDir(f.session.ledger_folder()), QDir(f.firm.ledgerFolder()));
}

TEST(ServiceSession, FirmWhoseFolderIsMissingOrOutsideTheDataRootCountsAsNone) {
    SessionFixture f;
    // The second name leads back to a folder that really exists, so checking for existence alone
    // would accept it. Such a name must be refused because it is a path and not a plain folder
    // below the data root.
    for (const QString& firm :
         {QStringLiteral("ZRUSENA22"), QStringLiteral("../data/AGRO23"), QStringLiteral("..")}) {
        write_ini_string(f.ini, QStringLiteral("Firma"), QStringLiteral("za"), firm);
        bool no_firm = false;
        f.session.select_tab(3, &no_firm);
        EXPECT_TRUE(no_firm) << firm.toStdString();
        EXPECT_TRUE(f.session.current_firm().isEmpty());
    }
}

// The last two characters, 2X, give no year. The folder is created first, since a missing one
// would count as no firm and nothing would be thrown.
TEST(ServiceSession, FirmNameWithoutYearStopsTheTabChange) {
    SessionFixture f;
    QDir().mkpath(f.firm.dataRoot() + QStringLiteral("/AGRO2X/Ucet"));
    write_ini_string(f.ini, QStringLiteral("Firma"), QStringLiteral("mz"), QStringLiteral("AGRO2X"));
    EXPECT_THROW(f.session.select_tab(4), ActionError);
}

TEST(ServiceSession, MissingFirmRecordIsAnErrorAndKeepsTheLastFolders) {
    SessionFixture f;
    // A successful tab change comes first, so that there are folders to keep.
    f.session.select_tab(1);
    const QString other = f.firm.dataRoot() + QStringLiteral("/PRAZDNA24");
    // The ledger folder exists but holds no Setup.db, so the firm is found and reading its record
    // fails in the store.
    QDir().mkpath(other + QStringLiteral("/Ucet"));
    write_ini_string(f.ini, QStringLiteral("Firma"), QStringLiteral("fa"), QStringLiteral("PRAZDNA24"));
    EXPECT_THROW(f.session.select_tab(5), store::StoreError);
    EXPECT_EQ(QDir(f.session.module_folder()), QDir(f.firm.ledgerFolder()));
}

TEST(ServiceSession, OldFirmLayoutMovesIntoTheLedgerFolder) {
    SessionFixture f;
    const QString old_folder = f.firm.firmFolder() + QStringLiteral("/Firma");
    QDir().mkpath(old_folder);
    // Rebuilds the old layout by moving the firm record out of the ledger folder. ASSERT, because
    // the rest means nothing if the move failed.
    ASSERT_TRUE(QFile::rename(f.firm.ledgerFolder() + QStringLiteral("/Setup.db"),
                              old_folder + QStringLiteral("/Setup.db")));
    f.temp.write(QStringLiteral("data/AGRO23/Firma/Verze.db"), "x");

    // The label proves that the files were moved before the record was read, within the same call.
    EXPECT_EQ(f.session.select_tab(1), agro_label);
    EXPECT_TRUE(QFile::exists(f.firm.ledgerFolder() + QStringLiteral("/Setup.db")));
    EXPECT_FALSE(QDir(old_folder).exists());
}

// When both folders hold a Setup.db, the one in the ledger folder is used and the old one is not
// overwritten, moved or deleted. The old file contains plain text, so the right label could not
// come from it.
TEST(ServiceSession, OldFirmRecordBesideANewOneStays) {
    SessionFixture f;
    f.temp.write(QStringLiteral("data/AGRO23/Firma/Setup.db"), "stara");
    f.temp.write(QStringLiteral("data/AGRO23/Firma/Verze.db"), "x");

    EXPECT_EQ(f.session.select_tab(1), agro_label);
    EXPECT_EQ(f.temp.read(QStringLiteral("data/AGRO23/Firma/Setup.db")), QByteArray("stara"));
    // Files without a counterpart still leave the old folder.
    EXPECT_FALSE(QFile::exists(f.firm.firmFolder() + QStringLiteral("/Firma/Verze.db")));
}

TEST(ServiceSession, AssetMergeNeedsBothAssetFiles) {
    TempFolder temp;
    const QString folder = temp.mkdir(QStringLiteral("Inv_maj"));
    // The message shows the folder in capitals with the separators of the platform, so the
    // expected text is built the same way.
    const QString shown = QDir::toNativeSeparators(folder + u'/').toUpper();
    const QString daz = QStringLiteral("- v adresáři \"%1\" nebyl nalezen soubor \"DAZ.DB\".").arg(shown);
    const QString dhim = QStringLiteral("- v adresáři \"%1\" nebyl nalezen soubor \"DHIM.DB\".").arg(shown);
    const QString head = QStringLiteral("Dohrání nelze spustit, protože:\n\n");

    EXPECT_EQ(missing_asset_files_message(folder), head + daz + u'\n' + dhim);
    // The files are found whatever the case of their names: daz.db and Dhim.db satisfy the check
    // for DAZ.DB and DHIM.DB.
    temp.write(QStringLiteral("Inv_maj/daz.db"), "x");
    EXPECT_EQ(missing_asset_files_message(folder), head + dhim);
    temp.write(QStringLiteral("Inv_maj/Dhim.db"), "x");
    // An empty text means that the merge may start.
    EXPECT_EQ(missing_asset_files_message(folder), QString());
}
