/*
 * Exercises the move of cheap fixed assets from the register table Daz into the small-asset table
 * Dhim, and the password that guards it. The database tests open a fresh install and session, fill
 * Daz through transferable_asset, run the transfer and read the tables back. The password lives in
 * the install's Morvel.ini, so the guarded action needs that path as well as the session's
 * database. The residual-value rule is also checked on its own, without a database.
 */
#include "assets/core/small_assets/small_asset_list.h"
#include "assets/core/tables/asset_tables.h"
#include "assets/core/transfer/register_transfer.h"
#include "assets/core/transfer/transfer_password.h"
#include "assets_install.h"

#include <optional>

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::assets;

namespace {

// The name is built longer than 30 characters so that a moved row shows the cut to 30. The default
// residual of -1 is a value no calculation here yields, so a row the transfer did not revalue
// stands out.
void transferable_asset(store::Database& db, const char* number, int group, double price, double depreciation = 0,
                    double residual = -1) {
    db.insert(register_table, {{"Inv_cislo", number},
                               {"Nazev", QStringLiteral("Majetek s dlouhým názvem číslo %1 v registru").arg(number)},
                               {"Ucetni_skupina", group},
                               {"Vstupni_cena_ucetni_11", price},
                               {"Opravky_ucetni_11", depreciation},
                               {"zbytkova_hodnota", residual},
                               {"Mesic_zarazeni", 4},
                               {"Rok_zarazeni", 2019},
                               {"Stredisko", 3},
                               {"Mistnost", 12}});
}

double residual_of(store::Database& db, const char* number) {
    return db.scalar("SELECT zbytkova_hodnota FROM Daz WHERE Inv_cislo = ?", {number}).toDouble();
}

} // namespace

// The password is compared with regard to case. Storing an empty one returns the file to the
// unconfigured state, where even the former password gives NotConfigured instead of Refused.
TEST(RegisterTransfer, PasswordIsRefusedUntilConfiguredAndWhenWrong) {
    test::AssetsInstall install;
    EXPECT_EQ(check_transfer_password(install.iniPath(), ""), TransferAccess::NotConfigured);
    EXPECT_EQ(check_transfer_password(install.iniPath(), "tajne"), TransferAccess::NotConfigured);
    set_transfer_password(install.iniPath(), "tajne");
    EXPECT_FALSE(install.temp.read("Morvel.ini").contains("tajne"));
    EXPECT_EQ(check_transfer_password(install.iniPath(), "Tajne"), TransferAccess::Refused);
    EXPECT_EQ(check_transfer_password(install.iniPath(), ""), TransferAccess::Refused);
    EXPECT_EQ(check_transfer_password(install.iniPath(), "tajne"), TransferAccess::Granted);
    set_transfer_password(install.iniPath(), "");
    EXPECT_EQ(check_transfer_password(install.iniPath(), "tajne"), TransferAccess::NotConfigured);
}

// Rows of groups 22 and 23 move at prices up to and including 40000, so S1 at 40000.01 stays and
// gets a residual value. The group 25 rows stay and are revalued even at 1001, while K30 in group
// 30 keeps its 77.
TEST(RegisterTransfer, MovesCheapAssetsClassifiesAndSetsResiduals) {
    test::AssetsInstall install;
    AssetSession session = install.open();
    store::Database& db = session.database();
    transferable_asset(db, "M1", 22, 40000);
    transferable_asset(db, "M2", 23, 1000);
    transferable_asset(db, "S1", 22, 40000.01);
    transferable_asset(db, "R1", 25, 12345, 2345);
    transferable_asset(db, "R2", 25, 1001);
    transferable_asset(db, "K30", 30, 5000, 0, 77);
    SmallAsset own;
    own.number = "H1";
    own.pieces = 2;
    own.price = 1000.5;
    own.group = 5;
    save_small_asset(db, own);

    const TransferCounts counts = transfer_register_to_small_assets(db);
    EXPECT_EQ(counts.moved, 2);
    // The count covers M1, M2 and also H1, which was in Dhim before the run and has its group 5
    // replaced. M2 at 1000 gets group 902, while H1 at 1000.50 a piece and M1 at 40000 get 28.
    EXPECT_EQ(counts.classified, 3);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Daz WHERE Inv_cislo IN ('M1', 'M2')").toInt(), 0);
    const QList<SmallAsset> items = list_small_assets(db, {}, SmallAssetOrder::Name);
    ASSERT_EQ(items.size(), 3);
    QHash<QString, SmallAsset> by_number;
    for (const SmallAsset& a : items) by_number.insert(a.number, a);
    EXPECT_EQ(by_number["M1"].group, 28);
    EXPECT_EQ(by_number["M2"].group, 902);
    EXPECT_EQ(by_number["H1"].group, 28);
    EXPECT_EQ(by_number["M1"].name.size(), 30);
    EXPECT_EQ(by_number["M1"].pieces, 1);
    EXPECT_EQ(by_number["M1"].centre, 3);
    EXPECT_EQ(by_number["M1"].room, 12);
    EXPECT_EQ(by_number["M1"].year, 2019);
    EXPECT_DOUBLE_EQ(by_number["M1"].total, 40000);

    EXPECT_DOUBLE_EQ(residual_of(db, "S1"), 2001);  // 2 000.0005 rounds up
    // (12345 - 2345) * 0.05 is exactly 500 and stays; R2 gives 50.05 and rises to 51.
    EXPECT_DOUBLE_EQ(residual_of(db, "R1"), 500);
    EXPECT_DOUBLE_EQ(residual_of(db, "R2"), 51);
    EXPECT_DOUBLE_EQ(residual_of(db, "K30"), 77);

    // A second run finds nothing more to move.
    EXPECT_EQ(transfer_register_to_small_assets(db).moved, 0);
}

// The residual is five percent of price less depreciation, raised to a whole number. A bare
// ceiling could turn a product a hair above 1 into 2, so binary noise must not count as a
// fraction; 20.2 gives 1.01 and does become 2.
TEST(RegisterTransfer, ResidualRoundsUpOnlyRealFractions) {
    EXPECT_DOUBLE_EQ(transfer_residual_value(12345, 2345), 500);
    EXPECT_DOUBLE_EQ(transfer_residual_value(1001, 0), 51);
    EXPECT_DOUBLE_EQ(transfer_residual_value(0.1 + 0.2 + 19.7, 0), 1);  // 20 * 0.05 with binary noise
    EXPECT_DOUBLE_EQ(transfer_residual_value(20.2, 0), 2);
}

TEST(RegisterTransfer, TheActionChangesNothingUntilTheRightPasswordIsTyped) {
    test::AssetsInstall install;
    AssetSession session = install.open();
    store::Database& db = session.database();
    transferable_asset(db, "M1", 22, 100);
    int asked = 0;
    // Makes a password prompt that counts its calls in asked, which shows whether the action got
    // as far as asking.
    const auto typed = [&asked](const char* password) {
        return [&asked, password]() -> std::optional<QString> {
            ++asked;
            return QString::fromUtf8(password);
        };
    };
    // With no password configured the refusal comes before the prompt, so asked stays 0.
    EXPECT_EQ(guarded_transfer(db, install.iniPath(), typed("tajne")), transfer_not_configured_text());
    EXPECT_EQ(asked, 0);
    set_transfer_password(install.iniPath(), "tajne");
    EXPECT_EQ(guarded_transfer(db, install.iniPath(), typed("spatne")), QString::fromUtf8("Chybné heslo"));
    // An empty optional is a prompt left without an answer. It returns an empty text, unlike the
    // message for a wrong password, and the asset stays in Daz.
    EXPECT_TRUE(guarded_transfer(db, install.iniPath(), [] { return std::optional<QString>(); }).isEmpty());
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Daz").toInt(), 1);
    EXPECT_EQ(guarded_transfer(db, install.iniPath(), typed("tajne")), "Hotovo");
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Daz").toInt(), 0);
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Dhim").toInt(), 1);
}
