#include "assets/core/card/asset_card_checks.h"
#include "assets/core/card/asset_card_entries.h"
#include "assets/core/tables/asset_tables.h"
#include "assets_install.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::assets;

namespace {

AssetCardEntries card_of(std::initializer_list<std::pair<const char*, const char*>> texts) {
    AssetCardEntries card;
    for (const auto& [column, text] : texts) card.setText(QString::fromLatin1(column), QString::fromUtf8(text));
    return card;
}

// A card every check passes, with straight-line tax depreciation.
AssetCardEntries complete_card() {
    return card_of({{"Inv_cislo", "A1"},          {"Nazev", "Traktor"},        {"Vstupni_cena_ucetni_11", "100000"},
                    {"Ucetni_skupina", "3"},       {"Odpisova_skupina", "2"},   {"Mesic_zarazeni", "4"},
                    {"Rok_zarazeni", "2020"},      {"Vstupni_cena_danova_11", "100000"}, {"Danova_skupina", "2"},
                    {"Danove_procento", "22,25"}});
}

AssetCardRules rules_for(int year = 2025, bool tracked = true) { return {year, true, tracked, {}}; }

} // namespace

TEST(AssetCardChecks, ListEverythingMissingOrWrongInTheUsersOrder) {
    EXPECT_EQ(asset_card_problems(complete_card(), rules_for()), QStringList());

    const QStringList new_card = asset_card_problems(new_asset_card(2025), {2025, false, true, {}});
    EXPECT_EQ(new_card, (QStringList{"inventární číslo", "název", "vstupní cena účetní", "účetní skupina",
                                     "odpisová skupina účetní", "měsíc zařazení", "vstupní cena daňová",
                                     "odpisová skupina daňová", "údaj pro daňový odpis"}));

    struct Case {
        const char* column;
        const char* text;
        QStringList expected;
    };
    const Case cases[] = {
        {"Opravky_ucetni_11", "100000,01", {"oprávky Ú > než vstupní cena Ú"}},
        {"Mesic_zarazeni", "13", {"měsíc zařazení"}},
        {"Rok_zarazeni", "", {"rok zařazení"}},
        {"Rok_zarazeni", "2026", {"nestandardní rok zařazení"}},
        {"Rok_zarazeni", "1899", {"nestandardní rok zařazení"}},
        {"Opravky_danove_11", "100001", {"oprávky D > než vstupní cena D"}},
        {"Danova_skupina", "7", {"nestandardní odpis. skup. daňová"}},
        {"Danova_skupina", "11", {}},
        {"Ktery_rok", "1", {"daňový odpis:", "- zadáno současně % i rok"}},
        {"Rok_zvyseni_vstupni_ceny", "2020", {"Rok zvýšení vstupní ceny daňové."}},
        {"Rok_zvyseni_vstupni_ceny", "2024", {}},
        {"Rok_zvyseni_vstupni_ceny", "2025", {"Rok zvýšení vstupní ceny daňové."}},
        {"Mesic_vyrazeni", "0", {"měsíc vyřazení"}},
        {"Mesic_vyrazeni", "12", {}},
        // A lone decimal separator is 0, not a failure.
        {"Opravky_ucetni_11", ",", {}},
    };
    for (const Case& c : cases) {
        AssetCardEntries card = complete_card();
        card.setText(QString::fromLatin1(c.column), QString::fromUtf8(c.text));
        EXPECT_EQ(asset_card_problems(card, rules_for()), c.expected) << c.column << " " << c.text;
    }
}

TEST(AssetCardChecks, ResidualValueCountsAgainstThePrice) {
    AssetCardEntries card = complete_card();
    card.setText("Vstupni_cena_ucetni_11", "1000");
    card.setText("Opravky_ucetni_11", "900");
    card.setText("zbytkova_hodnota", "150");
    EXPECT_EQ(asset_card_problems(card, rules_for()), QStringList{"oprávky Ú > než vstupní cena Ú"});
    card.setText("zbytkova_hodnota", "100");
    EXPECT_EQ(asset_card_problems(card, rules_for()), QStringList());
}

TEST(AssetCardChecks, AcceleratedYearWithinTheYearsSincePlacingAndAnIncreaseOnlyInTheFirst) {
    AssetCardEntries card = complete_card();
    card.setText("Danove_procento", "");
    card.setText("Rok_zarazeni", "2019");
    card.setText("Ktery_rok", "8");
    EXPECT_EQ(asset_card_problems(card, rules_for()),
              (QStringList{"Rok zrychleného odpisu musí být", "   v intervalu 1 až 7 ."}));
    card.setText("Ktery_rok", "7");
    EXPECT_EQ(asset_card_problems(card, rules_for()), QStringList());
    card.setText("Povyseni", "0");
    EXPECT_EQ(asset_card_problems(card, rules_for()), QStringList()) << "0 is no increase";
    card.setText("Povyseni", "5000");
    EXPECT_EQ(asset_card_problems(card, rules_for()),
              (QStringList{"Je-li zadané povýšení PH,", "   musí být rok u zrychleného odpisu 1."}));
}

TEST(AssetCardChecks, UntrackedTaxValuesMayNotBeEntered) {
    AssetCardEntries card = complete_card();
    EXPECT_EQ(asset_card_problems(card, rules_for(2025, false)), QStringList{"Nelze zadávat daňové hodnoty."});
    for (const char* column : {"Vstupni_cena_danova_11", "Danova_skupina", "Danove_procento"}) card.setText(column, "");
    EXPECT_EQ(asset_card_problems(card, rules_for(2025, false)), QStringList());
}

TEST(AssetCardChecks, OutputAndCentreAreJudgedOnlyOnceAMonthIsDepreciated) {
    AssetCardEntries card = complete_card();
    card.setText("Ucetni_procento", "10");
    card.setText("Vykon", "12");
    card.setText("Stredisko", "3");
    const QString centres = QStringLiteral("0105") + QString(16, QLatin1Char('.'));
    AssetCardRules rules = rules_for();
    rules.outputLines = {QStringLiteral("012") + centres + QStringLiteral("....Krmení")};
    EXPECT_EQ(asset_card_problems(card, rules), QStringList());  // no month depreciated yet

    recompute_card_accounting(card, 2025);
    ASSERT_EQ(card.text("odpis1"), "834");
    EXPECT_EQ(asset_card_problems(card, rules), QStringList{"Výkon nemá povolené středisko."});
    rules.outputLines = {QStringLiteral("012") + QString(20, QLatin1Char('.')) + QStringLiteral("0109Krmení")};
    EXPECT_EQ(asset_card_problems(card, rules), QStringList());
    card.setText("Vykon", "13");
    EXPECT_EQ(asset_card_problems(card, rules), QStringList{"Výkon není povolen."});
    card.setText("Vykon", "");
    EXPECT_EQ(asset_card_problems(card, rules), (QStringList{"výkon pro účetní odpisy", "Výkon není povolen."}));
}

TEST(AssetCard, RecomputesMonthsAndTaxFromItsTexts) {
    // Placed in April of the accounting year: May to November 834, December 829.
    AssetCardEntries card = complete_card();
    card.setText("Rok_zarazeni", "2025");
    card.setText("Ucetni_procento", "10");
    recompute_card_accounting(card, 2025);
    EXPECT_EQ(card.text("odpis4"), "");
    EXPECT_EQ(card.text("odpis5"), "834");
    EXPECT_EQ(card.text("odpis12"), "829");
    EXPECT_EQ(card.text("vst3"), "");
    EXPECT_EQ(card.text("vst4"), "100000");

    // A price typed into July carries into the later months, depreciated from it.
    card.setText("vst7", "120000");
    enter_card_month_price(card, 7, 2025);
    EXPECT_EQ(card.text("odpis7"), "1000");
    EXPECT_EQ(card.text("vst12"), "120000");
    EXPECT_EQ(card.text("odpis12"), "1000");

    // A lone separator in the rate is a rate of 0: nothing depreciated, prices still filled.
    AssetCardEntries lone = complete_card();
    lone.setText("Ucetni_procento", ",");
    recompute_card_accounting(lone, 2025);
    EXPECT_EQ(lone.text("odpis1"), "");
    EXPECT_EQ(lone.text("vst1"), "100000");

    // Group 2, straight line 22,25 % of 100 000; the rate is the law's for a later year: no hint.
    EXPECT_DOUBLE_EQ(recompute_card_tax(card, 2025), 22250);
    EXPECT_EQ(card.text("Rocni_danovy_odpis"), "22250");
    EXPECT_EQ(card_tax_rate_hint(card, 2026, true), "");
    card.setText("Danove_procento", "20");
    EXPECT_EQ(card_tax_rate_hint(card, 2026, true), "(22,25)");
}

TEST(AssetCard, LocksMonthsAndDatesItsCaptionsAsOpened) {
    AssetCardEntries card = complete_card();
    card.setText("Rok_zarazeni", "2025");
    card.setText("Mesic_zarazeni", "5");
    EXPECT_EQ(card_start_date(card, 2025), "1.5.2025:");
    const std::array<bool, 12> locked = locked_card_months(card, 2025, true);
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(locked[m - 1], m < 5) << m;
    for (bool l : locked_card_months(card, 2025, false)) EXPECT_TRUE(l);
    card.setText("Mesic_vyrazeni", "9");
    for (bool l : locked_card_months(card, 2025, true)) EXPECT_TRUE(l);
    card.setText("Rok_zarazeni", "2019");
    EXPECT_EQ(card_start_date(card, 2025), "1.1.2025:");
}

TEST(AssetCard, ClassificationCodesTakeADotOnlyAsThirdOrSixthCharacter) {
    struct Case {
        const char* text;
        char key;
        bool taken;
    };
    const Case cases[] = {{"", '1', true},       {"", '.', false},       {"12", '.', true},   {"12", ',', true},
                          {"12.3", '.', false},  {"12.34", '.', true},   {"12.34.5", '6', true}, {"12.34.56", '7', false},
                          {"1", 'a', false},     {"12", '-', false}};
    for (const Case& c : cases) {
        QChar key = QLatin1Char(c.key);
        filter_classification_key(key, QString::fromLatin1(c.text));
        EXPECT_EQ(!key.isNull(), c.taken) << c.text << " + " << c.key;
    }
}

TEST(AssetCard, SavesAndReadsBackARegisterRow) {
    test::AssetsInstall install;
    AssetSession session = install.open();
    AssetCardEntries card = complete_card();
    card.setText("Inv_cislo", "ab-7");
    card.setText("Danova_skupina", "0");
    card.setText("Ktery_rok", "");
    card.setText("radek1", "VKLAD 2020");
    recompute_card_accounting(card, 2025);
    const qint64 row = save_asset_card(session.database(), card, std::nullopt);

    const AssetCardEntries read = read_asset_card(session.database(), row);
    EXPECT_EQ(read.text("Inv_cislo"), "AB-7");
    EXPECT_EQ(read.text("Danova_skupina"), "0");  // group 0 is a group
    EXPECT_EQ(read.text("Ktery_rok"), "");        // stored 0, an empty field
    EXPECT_EQ(read.text("Danove_procento"), "22,25");
    EXPECT_EQ(read.text("radek1"), "VKLAD 2020");
    EXPECT_EQ(read.text("Stredisko"), "");
    EXPECT_EQ(session.database().scalar("SELECT Ktery_rok FROM Daz").toInt(), 0);
    EXPECT_TRUE(session.database().scalar("SELECT Ucetni_procento FROM Daz").isValid());

    AssetCardEntries changed = read;
    changed.setText("Nazev", "Traktor Zetor");
    changed.setText("Ucetni_skupina", "");
    EXPECT_EQ(save_asset_card(session.database(), changed, row), row);
    EXPECT_EQ(session.database().scalar("SELECT Nazev FROM Daz WHERE Pocitadlo = ?", {row}).toString(), "Traktor Zetor");
    EXPECT_TRUE(session.database().scalar("SELECT Ucetni_skupina FROM Daz").isNull());
    EXPECT_EQ(session.database().scalar("SELECT COUNT(*) FROM Daz").toInt(), 1);
}
