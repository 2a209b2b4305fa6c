#include "assets/core/card/asset_card_entries.h"
#include "assets/core/prints/asset_history_print.h"
#include "assets/core/register/asset_history.h"
#include "assets/core/tables/asset_tables.h"
#include "assets/windows/asset_year_search_window.h"
#include "assets_install.h"
#include "platform/report/dataset.h"
#include "platform/store/database.h"
#include "shared/ui_helpers.h"
#include "support/preview_text.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::assets;

namespace {

// Asset 77 placed in March 2025: last year's folder holds it all year from March, this year's
// folder holds it until its disposal in June.
void add_history_asset(store::Database& db, int year, std::optional<int> disposal, const QStringList& notes = {}) {
    AssetCardEntries card;
    card.setText("Inv_cislo", "77");
    card.setText("Nazev", "Traktor");
    card.setAmount("Vstupni_cena_ucetni_11", 120000);
    card.setAmount("Opravky_ucetni_11", year == 2025 ? 0 : 12000);
    card.setText("Ucetni_procento", "10");
    card.setText("Mesic_zarazeni", "3");
    card.setText("Rok_zarazeni", "2025");
    card.setText("Ucetni_skupina", "3");
    card.setText("Danova_skupina", "2");
    card.setText("Vstupni_cena_danova_11", "120000");
    for (int i = 0; i < notes.size(); ++i) card.setText(QStringLiteral("radek%1").arg(i + 1), notes[i]);
    recompute_card_accounting(card, year);
    if (disposal) {
        card.setText("Mesic_vyrazeni", QString::number(*disposal));
        card.setText("Kod_vyrazeni", "2");
        recompute_card_accounting(card, year);
    }
    save_asset_card(db, card, std::nullopt);
}

struct TwoYears {
    test::AssetsInstall install{"FIRMA26"};
    AssetSession session = install.open();
    QList<FoundAsset> found;

    TwoYears() {
        add_history_asset(session.database(), 2026, 6);
        const QString last_year = install.firm.dataRoot() + "/FIRMA25";
        QDir().mkpath(last_year + "/Ucet");
        QDir().mkpath(last_year + "/Inv_maj");
        QFile::copy(install.firm.ledgerFolder() + "/Setup.db", last_year + "/Ucet/Setup.db");
        {
            store::Database old(last_year + "/Inv_maj");
            create_missing_asset_tables(old);
            add_history_asset(old, 2025, std::nullopt, {"koupen v bazaru", "", "  ", "po opravě"});
        }
        found = search_other_years(install.firm.dataRoot(), "77").found;
        std::sort(found.begin(), found.end(), [](const FoundAsset& a, const FoundAsset& b) { return a.year < b.year; });
    }
};

QList<QVariantList> dataset_rows(const report::DataSources& sources, const QString& name) {
    auto rows = std::dynamic_pointer_cast<report::MemoryDataset>(sources.dataset(name));
    QList<QVariantList> out;
    for (int i = 0; i < rows->size(); ++i) out << rows->row(i);
    return out;
}

QVariant field_of(const report::DataSources& sources, const QString& name, const QVariantList& row, const char* field) {
    return row.value(sources.dataset(name)->field_names().indexOf(QLatin1String(field)));
}

} // namespace

TEST(AssetHistory, MonthlyCardHoldsTheMonthsTheAssetWasHeldAndTheNotes) {
    TwoYears f;
    ASSERT_EQ(f.found.size(), 2);
    const report::DataSources card = monthly_history_sources(f.found, true);
    QList<int> kinds2025, kinds2026;
    double accumulated_may = -1, year_sum_2026 = -1, price_jan = -1;
    QStringList notes;
    for (const QVariantList& r : dataset_rows(card, "karta")) {
        const int year = field_of(card, "karta", r, "rok").toInt(), kind = field_of(card, "karta", r, "mesic").toInt();
        (year == 2025 ? kinds2025 : kinds2026) << kind;
        if (kind > 50) notes << field_of(card, "karta", r, "radek").toString();
        if (year != 2026) continue;
        if (kind == 0) price_jan = field_of(card, "karta", r, "Vstupni_cena").toDouble();
        if (kind == 5) accumulated_may = field_of(card, "karta", r, "Opravky").toDouble();
        if (kind == 13) year_sum_2026 = field_of(card, "karta", r, "Mesicni_odpis").toDouble();
    }
    // Placed in March: no state on 1 January, months from March; notes only where a line says something.
    EXPECT_EQ(kinds2025, (QList<int>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 51, 54}));
    // Disposed in June: the state on 1 January and January to May.
    EXPECT_EQ(kinds2026, (QList<int>{0, 1, 2, 3, 4, 5, 13}));
    EXPECT_EQ(notes, (QStringList{"koupen v bazaru", "po opravě"}));
    EXPECT_DOUBLE_EQ(price_jan, 120000);
    EXPECT_DOUBLE_EQ(accumulated_may, 12000 + 5 * 1000);
    EXPECT_DOUBLE_EQ(year_sum_2026, 5000);

    // Without notes, no note rows.
    for (const QVariantList& r : dataset_rows(monthly_history_sources(f.found, false), "karta"))
        EXPECT_LT(r.value(1).toInt(), 50);
}

TEST(AssetHistory, YearlyCardAndTheRowGoneFromItsRegister) {
    TwoYears f;
    const report::DataSources card = yearly_history_sources(f.found);
    const QList<QVariantList> rows = dataset_rows(card, "karta");
    ASSERT_EQ(rows.size(), 2);
    const QVariantList& now = rows[1];
    EXPECT_EQ(field_of(card, "karta", now, "rok").toInt(), 2026);
    EXPECT_DOUBLE_EQ(field_of(card, "karta", now, "Rocni_odpis_ucetni").toDouble(), 5000);
    EXPECT_DOUBLE_EQ(field_of(card, "karta", now, "Opravky_ucetni").toDouble(), 17000);
    EXPECT_DOUBLE_EQ(field_of(card, "karta", now, "Vstupni_cena_danova").toDouble(), 120000);

    QList<FoundAsset> gone = f.found;
    gone[0].row = 999;
    EXPECT_THROW(yearly_history_sources(gone), AssetHistoryGone);
    EXPECT_THROW(monthly_history_sources(gone, false), AssetHistoryGone);
}

TEST(AssetHistory, PrintedCardMarksABreakInTheAccumulatedDepreciation) {
    TwoYears f;
    const report::DataSources print = monthly_history_print_sources(f.found, true);
    QStringList marked, notes;
    bool first = true;
    for (const QVariantList& r : dataset_rows(print, "radky")) {
        const QString mark = field_of(print, "radky", r, "znacka").toString();
        if (first) {
            EXPECT_EQ(mark, "");
        }
        first = false;
        if (!mark.isEmpty()) marked << field_of(print, "radky", r, "popis").toString();
        if (!field_of(print, "radky", r, "poznamka").toString().isEmpty())
            notes << field_of(print, "radky", r, "popis").toString();
    }
    // Last year ended above the 12 000 this year opened with.
    EXPECT_EQ(marked, QStringList{"stav k 1.1.2026"});
    EXPECT_EQ(notes, (QStringList{"Poznámky:", ""}));
    EXPECT_EQ(print.variable("vyrazeni").toString(), "vyřazen  6 / 2026   kód 2");
    EXPECT_EQ(print.variable("zarazeni").toString(), "zařazen  3 / 2025   kód 0");
}

TEST(AssetHistoryWindow, StrikesLinesAndPrintsTheYearsLeft) {
    TwoYears f;
    AssetYearSearchWindow window(f.session);
    window.show_found("IČ  77  -  Traktor", f.found);
    test::show_active(&window);
    auto* list = window.findChild<QListWidget*>("ListBox1");
    auto* strike = window.findChild<QPushButton*>("Button4");
    auto* monthly = window.findChild<QPushButton*>("Button2");
    auto* yearly = window.findChild<QPushButton*>("Button3");
    ASSERT_EQ(list->count(), 2);
    EXPECT_TRUE(list->item(0)->text().endsWith("000001"));

    // Nothing picked: the window says so and keeps both lines.
    list->setCurrentRow(-1);
    strike->click();
    EXPECT_EQ(f.install.told, QStringList{"Nevybrali jste žádnou položku pro vypuštění."});
    EXPECT_EQ(list->count(), 2);

    // The yearly card prints both years; with last year struck out only this year's.
    const QString both = test::preview_text_of([&] { yearly->click(); });
    EXPECT_TRUE(both.contains("|2025|")) << both.toStdString();
    EXPECT_TRUE(both.contains("|2026|"));
    EXPECT_TRUE(both.contains("17 000,00")) << both.toStdString();
    list->setCurrentRow(0);
    strike->click();
    ASSERT_EQ(list->count(), 1);
    const QString card = test::preview_text_of([&] { monthly->click(); });
    EXPECT_TRUE(card.contains("stav k 1.1.2026")) << card.toStdString();
    EXPECT_FALSE(card.contains("prosinec  2025"));
    EXPECT_TRUE(card.contains("vyřazen  6 / 2026   kód 2"));

    // The last line gone, nothing is left to print or strike; Esc closes.
    list->setCurrentRow(0);
    strike->click();
    EXPECT_FALSE(monthly->isEnabled() || yearly->isEnabled() || strike->isEnabled());
    test::press_key(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}
