#include "assets/core/card/asset_card_entries.h"
#include "assets/core/register/asset_split.h"
#include "assets/core/tables/asset_tables.h"
#include "assets/windows/asset_register_window.h"
#include "assets_install.h"
#include "shared/ui_helpers.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace morvel;
using namespace morvel::assets;

namespace {

// 100 000 with 40 000 accumulated, 1 000 a month, disposed in July with code 2 when asked.
qint64 add_source(store::Database& db, int year, bool disposed, double accumulated = 40000) {
    AssetCardEntries card;
    for (const auto& [column, text] : std::initializer_list<std::pair<const char*, const char*>>{
             {"Inv_cislo", "A7"}, {"Nazev", "Linka"}, {"Ucetni_skupina", "3"}, {"Odpisova_skupina", "2"},
             {"Mesic_zarazeni", "1"}, {"Stredisko", "4"}, {"Povyseni", "5000"}, {"zbytkova_hodnota", "100"},
             {"maj_ucet_su", "22"}, {"Vstupni_cena_danova_11", "100000"}, {"Rocni_danovy_odpis", "100"},
             {"radek3", "poznámka"}})
        card.setText(column, QString::fromUtf8(text));
    card.setText("Rok_zarazeni", QString::number(year - 2));
    card.setAmount("Vstupni_cena_ucetni_11", 100000);
    card.setAmount("Opravky_ucetni_11", accumulated);
    for (int m = 1; m <= 12; ++m) {
        card.setAmount(month_price_column(m), 100000);
        card.setAmount(month_depreciation_column(m), 1000);
    }
    if (disposed) {
        card.setText("Mesic_vyrazeni", "7");
        card.setText("Kod_vyrazeni", "2");
    }
    return save_asset_card(db, card, std::nullopt);
}

} // namespace

TEST(AssetSplit, DividesEveryAmountByThePricesRatioAndTheTwoPartsAddUp) {
    struct Case {
        double amount, ratio, first, second;
    };
    const Case cases[] = {{1000, 0.25, 250, 750}, {100, 1.0 / 3, 33.33, 66.67}, {0.5, 0.25, 0.12, 0.38},
                          {0.7, 0.25, 0.18, 0.52}, {0, 0.5, 0, 0}};
    for (const Case& c : cases) {
        const SplitAmount parts = split_amount(c.amount, c.ratio);
        EXPECT_DOUBLE_EQ(parts.first, c.first) << c.amount << " x " << c.ratio;
        EXPECT_DOUBLE_EQ(parts.second, c.second) << c.amount << " x " << c.ratio;
        EXPECT_DOUBLE_EQ(parts.first + parts.second, c.amount);
    }
}

TEST(AssetSplit, TheNewPartAndTheCorrectedSourceAreWrittenTogether) {
    test::AssetsInstall install;
    AssetSession session = install.open();
    store::Database& db = session.database();
    const qint64 row = add_source(db, session.year, true);
    ASSERT_EQ(split_asset(db, row, {"A7", "A7 (1)", 25000, 10000}), QString());

    const AssetCardEntries first = read_asset_card(db, row);
    EXPECT_EQ(first.text("Vstupni_cena_ucetni_11"), "25000");
    EXPECT_EQ(first.text("Opravky_ucetni_11"), "10000");
    EXPECT_EQ(first.text("odpis5"), "250");
    EXPECT_EQ(first.text("Vstupni_cena_danova_11"), "25000");
    EXPECT_EQ(first.text("Povyseni"), "5000");  // stays wholly with the first part
    EXPECT_EQ(first.text("zbytkova_hodnota"), "100");
    const qint64 new_row = db.scalar("SELECT Pocitadlo FROM Daz WHERE Inv_cislo = 'A7 (1)'").toLongLong();
    const AssetCardEntries second = read_asset_card(db, new_row);
    EXPECT_EQ(second.text("Vstupni_cena_ucetni_11"), "75000");
    EXPECT_EQ(second.text("Opravky_ucetni_11"), "30000");
    EXPECT_EQ(second.text("odpis12"), "750");
    EXPECT_EQ(second.text("vst1"), "75000");
    EXPECT_EQ(second.text("Rocni_danovy_odpis"), "75");
    EXPECT_EQ(second.text("Mesic_vyrazeni"), "7");
    EXPECT_EQ(second.text("Kod_vyrazeni"), "2");
    EXPECT_EQ(second.text("Nazev"), "Linka");
    EXPECT_EQ(second.text("radek3"), QString::fromUtf8("poznámka"));
    EXPECT_EQ(second.text("Stredisko"), "4");
    for (const char* empty : {"Povyseni", "zbytkova_hodnota", "maj_ucet_su"}) EXPECT_EQ(second.text(empty), "") << empty;

    // A source not disposed of, without accumulated depreciation: both parts keep none.
    const qint64 plain = add_source(db, session.year, false, 0);
    ASSERT_EQ(split_asset(db, plain, {"B1", "B2", 50000, 20000}), QString());
    EXPECT_EQ(read_asset_card(db, plain).text("Opravky_ucetni_11"), "");
    const AssetCardEntries b2 = read_asset_card(db, db.scalar("SELECT Pocitadlo FROM Daz WHERE Inv_cislo = 'B2'").toLongLong());
    EXPECT_EQ(b2.text("Opravky_ucetni_11"), "");
    EXPECT_EQ(b2.text("Mesic_vyrazeni"), "");

    // No entry price, no ratio: nothing written.
    db.exec("UPDATE Daz SET Vstupni_cena_ucetni_11 = 0 WHERE Pocitadlo = ?", {plain});
    const int rows = db.scalar("SELECT COUNT(*) FROM Daz").toInt();
    EXPECT_FALSE(split_asset(db, plain, {"C1", "C2", 1, 0}).isEmpty());
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Daz").toInt(), rows);
}

TEST(AssetSplit, AFailedCorrectionOfTheSourceLeavesNoNewRow) {
    test::AssetsInstall install;
    AssetSession session = install.open();
    store::Database& db = session.database();
    const qint64 row = add_source(db, session.year, false);
    // The correction of the source fails, as on a full disk, after the new row went in.
    {
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(db.tableFile("Daz").toUtf8().constData(), &raw), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(raw, "CREATE TRIGGER selhani BEFORE UPDATE ON Daz BEGIN SELECT RAISE(ABORT, 'disk je plný'); END",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(raw);
    }
    EXPECT_ANY_THROW(split_asset(db, row, {"A7", "A7 (1)", 25000, 10000}));
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM Daz").toInt(), 1);
    EXPECT_EQ(db.scalar("SELECT Vstupni_cena_ucetni_11 FROM Daz").toDouble(), 100000);
}

TEST(AssetSplit, TheRegisterSplitsTheCurrentAssetByKeys) {
    test::AssetsInstall install;
    AssetSession session = install.open();
    add_source(session.database(), session.year, false);
    AssetRegisterWindow w(session);
    w.openList();
    test::on_next_modal([](QWidget* dialog) {
        auto* second = dialog->findChild<QLineEdit*>("Edit2");
        EXPECT_EQ(second->text(), "A7 (1)");
        auto* price = dialog->findChild<QLineEdit*>("Edit3");
        price->setFocus();
        price->selectAll();
        test::type_keys(price, "30000");
        EXPECT_EQ(dialog->findChild<QLabel*>("Label11")->text(), "70000");
        test::press_key(dialog->findChild<QPushButton*>("btUlozit"), Qt::Key_Return);
    });
    test::press_key(w.button("BitBtn1"), Qt::Key_Return);
    EXPECT_EQ(w.rowCount(), 2);
    ASSERT_EQ(install.told.size(), 1);
    EXPECT_TRUE(install.told.first().startsWith(QString::fromUtf8("Položka byla rozdělena dle Vašeho zadání.")));
}
