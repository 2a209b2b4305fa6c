/*
 * Tests the asset register itself: its list with filters and colour marks, the monthly detail of
 * one asset, and the search for an asset across the folders of other years. Assets are made
 * through the card entries, recomputed and saved as cards, so the stored months come from the
 * program's own calculation. The list is checked first as data and then in its window. The detail
 * test needs no database, and the search test builds a small tree of year folders on disk.
 */
#include "assets/core/card/asset_card_entries.h"
#include "assets/core/register/asset_register_detail.h"
#include "assets/core/register/asset_register_list.h"
#include "assets/core/register/year_search.h"
#include "assets/core/tables/asset_tables.h"
#include "assets/windows/asset_detail_pages.h"
#include "assets/windows/asset_register_window.h"
#include "assets_install.h"
#include "platform/store/database.h"
#include "shared/ui_helpers.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::assets;

namespace {

// Makes an asset of 120 000 at 10 %, which is 12 000 a year or 1 000 a month, with 12 000 already
// accumulated. The year is the one the months are computed for, so it must match the register the
// card is saved in.
qint64 add_asset(store::Database& db, const char* number, int placed_month, int placed_year, int year,
                 std::optional<int> disposal = std::nullopt) {
    AssetCardEntries card;
    card.setText("Inv_cislo", number);
    card.setText("Nazev", QStringLiteral("Majetek %1").arg(number));
    card.setAmount("Vstupni_cena_ucetni_11", 120000);
    card.setAmount("Opravky_ucetni_11", 12000);
    card.setText("Ucetni_procento", "10");
    card.setText("Mesic_zarazeni", QString::number(placed_month));
    card.setText("Rok_zarazeni", QString::number(placed_year));
    card.setText("Ucetni_skupina", "3");
    card.setText("Danova_skupina", "2");
    card.setText("Vstupni_cena_danova_11", "120000");
    recompute_card_accounting(card, year);
    // The disposal is entered on a card that already has its months, and the months are then
    // computed again, as the detail test below also does.
    if (disposal) {
        card.setText("Mesic_vyrazeni", QString::number(*disposal));
        recompute_card_accounting(card, year);
    }
    return save_asset_card(db, card, std::nullopt);
}

} // namespace

TEST(AssetRegister, ListsByFilterAndOrderAndMarksPlacedAndDisposedAssets) {
    test::AssetsInstall install;
    AssetSession session = install.open();
    store::Database& db = session.database();
    // The years of placing are counted from the session's year, so the marks don't depend on a
    // fixed calendar year.
    const int year = session.year;
    add_asset(db, "10", 1, year - 3, year);
    add_asset(db, "9", 4, year, year);               // placed this year: green
    add_asset(db, "AB-1", 4, year, year, 6);         // disposed this year, even though placed this year: red
    add_asset(db, "2", 1, year - 5, year, 3);        // disposed this year: red

    const auto numbers = [&](const RegisterFilter& f) {
        QStringList out;
        for (const RegisterLine& l : list_register(db, f, year)) out << l.values.value("Inv_cislo").toString();
        return out;
    };
    // Numbers are ordered by value, 2 before 9 before 10, where a plain text order would put 10
    // first. The one with letters comes last.
    EXPECT_EQ(numbers({}), (QStringList{"2", "9", "10", "AB-1"}));
    // This filter ignores case and looks anywhere in the number, so "b-" finds AB-1.
    EXPECT_EQ(numbers({"b-", RegisterShown::All, RegisterOrder::Number}), QStringList{"AB-1"});
    // AB-1 belongs to both narrowed lists, since it was placed and disposed in the same year. Only
    // its mark has to choose, and there the disposal wins.
    EXPECT_EQ(numbers({"", RegisterShown::PlacedThisYear, RegisterOrder::Number}), (QStringList{"9", "AB-1"}));
    EXPECT_EQ(numbers({"", RegisterShown::DisposedThisYear, RegisterOrder::Number}), (QStringList{"2", "AB-1"}));
    // A filter text is a value, never a statement.
    EXPECT_EQ(numbers({"' OR 1=1 --", RegisterShown::All, RegisterOrder::Number}), QStringList());
    // A percent sign is searched for literally; taken as a wildcard it would list everything.
    EXPECT_EQ(numbers({"%", RegisterShown::All, RegisterOrder::Number}), QStringList());

    QList<RegisterMark> marks;
    for (const RegisterLine& l : list_register(db, {}, year)) marks << register_mark(l, year);
    EXPECT_EQ(marks, (QList<RegisterMark>{RegisterMark::Disposed, RegisterMark::PlacedThisYear, RegisterMark::Plain,
                                          RegisterMark::Disposed}));

    AssetRegisterWindow w(session);
    w.openList();
    // The button that shows everything again is hidden as long as nothing is filtered out.
    EXPECT_TRUE(w.button("acVse")->isHidden());
    auto* shown = w.findChild<QComboBox*>("scZobrazit");
    shown->setCurrentIndex(2);
    EXPECT_EQ(w.rowCount(), 2);
    EXPECT_FALSE(w.button("acVse")->isHidden());
    // The label counts the whole register, so it stays at 4 while the table shows two rows.
    EXPECT_EQ(w.findChild<QLabel*>("lbPocetVet")->text(), QString::fromUtf8("Počet vět v souboru: 4"));
    test::press_key(w.button("acVse"), Qt::Key_Return);
    EXPECT_EQ(w.rowCount(), 4);
}

// The accumulated amounts are indexed from 0 for January, so index 3 is April.
TEST(AssetRegister, DetailAccumulatesOnlyHeldMonths) {
    const int year = 2026;
    AssetCardEntries april;
    april.setAmount("Vstupni_cena_ucetni_11", 120000);
    april.setAmount("Opravky_ucetni_11", 12000);
    april.setText("Ucetni_procento", "10");
    april.setText("Mesic_zarazeni", "4");
    april.setText("Rok_zarazeni", "2026");
    recompute_card_accounting(april, year);
    const RegisterDetail placed = register_detail(april, year);
    EXPECT_EQ(placed.startDate, "1.4.2026");
    // Before the placing the amount is 0, not the 12 000 entered on the card.
    EXPECT_EQ(placed.accumulated[2], 0);
    EXPECT_EQ(placed.accumulated[3], 12000);  // April itself is not depreciated
    EXPECT_EQ(placed.accumulated[4], 12000 + 1000);
    // Depreciation starts in the month after placing: May to December, 8 * 1 000.
    EXPECT_DOUBLE_EQ(placed.annualDepreciation, 8000);

    AssetCardEntries disposed;
    disposed.setAmount("Vstupni_cena_ucetni_11", 120000);
    disposed.setAmount("Opravky_ucetni_11", 12000);
    disposed.setText("Ucetni_procento", "10");
    disposed.setText("Mesic_zarazeni", "4");
    disposed.setText("Rok_zarazeni", "2020");
    recompute_card_accounting(disposed, year);
    // Entered only after the first computation and followed by a second one, which has to take the
    // months from the disposal on out of the card.
    disposed.setText("Mesic_vyrazeni", "9");
    recompute_card_accounting(disposed, year);
    const RegisterDetail gone = register_detail(disposed, year);
    // An asset placed in an earlier year starts at 1 January of the year shown.
    EXPECT_EQ(gone.startDate, "1.1.2026");
    // August is the last month before the disposal: 12 000 + 8 * 1 000 = 20 000. By December
    // nothing is left.
    EXPECT_EQ(gone.accumulated[7], 12000 + 8 * 1000);
    EXPECT_EQ(gone.accumulated[11], 0);
    EXPECT_DOUBLE_EQ(gone.endNet, 0);  // vst12 less A(12), both 0

    // Straight line in group 2 placed this year: 11 % is the law's rate, 10 % is not.
    AssetCardEntries tax = april;
    tax.setText("Danova_skupina", "2");
    tax.setText("Vstupni_cena_danova_11", "120000");
    tax.setText("Danove_procento", "11");
    // The hint is empty when the typed rate fits, and otherwise gives the expected rate in
    // brackets.
    EXPECT_EQ(register_detail(tax, year).rateHint, "");
    tax.setText("Danove_procento", "10");
    EXPECT_EQ(register_detail(tax, year).rateHint, "(11)");
}

TEST(AssetRegister, SearchOverYearsReadsEveryYearsRegisterAndKeepsItsFolder) {
    test::AssetsInstall install("FIRMA26");
    AssetSession session = install.open();
    // Asset 77 is saved first and 78 beside it, which the search for 77 must leave out.
    add_asset(session.database(), "77", 1, 2024, 2026);
    add_asset(session.database(), "78", 1, 2024, 2026);
    // Last year's folder of the same firm, with the asset under a long folder name.
    const QString root = install.firm.dataRoot();
    const QString last_year = root + "/Stara_firma_s_dlouhym_jmenem_25";
    QDir().mkpath(last_year + "/Ucet");
    QDir().mkpath(last_year + "/Inv_maj");
    // The copied setup makes the folder belong to the same firm. Its directories are created
    // first, because QFile::copy doesn't create them.
    QFile::copy(install.firm.ledgerFolder() + "/Setup.db", last_year + "/Ucet/Setup.db");
    {
        // The inner block closes this database before the search opens the same folder.
        store::Database old(last_year + "/Inv_maj");
        create_missing_asset_tables(old);
        add_asset(old, "77", 1, 2024, 2025);
    }
    // A folder whose register is no table file at all is named, not searched.
    const QString broken = root + "/Poskozena24";
    QDir().mkpath(broken + "/Ucet");
    QDir().mkpath(broken + "/Inv_maj");
    QFile::copy(install.firm.ledgerFolder() + "/Setup.db", broken + "/Ucet/Setup.db");
    QFile damaged(broken + "/Inv_maj/Daz.db");
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a register");
    // Closing writes the buffered text to disk, so the search meets the damaged file and not an
    // empty one.
    damaged.close();

    const YearSearch result = search_other_years(root, "77");
    // Must stop the test on failure, since both results are read by index below.
    ASSERT_EQ(result.found.size(), 2) << result.notSearched.join(" ").toStdString();
    QList<int> years{result.found[0].year, result.found[1].year};
    // Sorted so that the check doesn't depend on the order in which folders are read.
    std::sort(years.begin(), years.end());
    EXPECT_EQ(years, (QList<int>{2025, 2026}));
    for (const FoundAsset& f : result.found) {
        EXPECT_TRUE(QDir(f.folder).exists()) << f.folder.toStdString();
        EXPECT_EQ(f.name, "Majetek 77");
    }
    EXPECT_EQ(result.notSearched, QStringList{"Poskozena24"});
    // 77 was the first card saved in both registers, so the line ends alike whichever year is
    // found first.
    EXPECT_TRUE(found_asset_line(result.found[0]).endsWith("000001"));
}
