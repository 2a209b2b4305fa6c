// The one-shot changes of tax and accounting depreciation of the animals of one entry year.
#include "livestock/core/code_lists/code_list_rows.h"
#include "livestock/core/firm/livestock_firm_opening.h"
#include "livestock/core/livestock_session.h"
#include "livestock/core/tables/livestock_tables.h"
#include "livestock/core/values/depreciation_changes.h"
#include "livestock/windows/depreciation_change_windows.h"
#include "livestock_install.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::livestock;

namespace {

struct Farm {
    test::LivestockInstall install;
    LivestockSession session;
    Farm() {
        install.firm.makeCurrent();
        session.firm = "FARMA26";
        EXPECT_TRUE(open_livestock_firm(session, install.firm.dataRoot(), install.temp.path()).refusal.isEmpty());
    }
    store::Database& db() { return session.database(); }
    qint64 cow(const char* entered, const QVariantHash& more = {}) {
        QVariantHash v{{"Kategorie", 103}, {"Staj", 1}, {"Inv_cislo", 1}, {"kcs_0", 12000}, {"Ucetni_procento", 25},
                       {"Danova_skupina", 1}, {"Danove_procento", 20}, {"Ktery_rok", 0}, {"Rocni_danovy_odpis", 2400},
                       {"Vstupni_cena_danova_11", 12000},
                       {"Radek1", QStringLiteral("Datum původního zařazení do stáda: ") + QLatin1String(entered)}};
        for (int m = 1; m <= 12; ++m) v.insert(QStringLiteral("odpis_%1").arg(m), 250);
        for (auto it = more.begin(); it != more.end(); ++it) v.insert(it.key(), it.value());
        return db().insert(item_records_table, v);
    }
    store::Record row(qint64 id) {
        store::Query q = db().query("SELECT * FROM Zvi_pol WHERE Pocitadlo = ?", {id});
        EXPECT_TRUE(q.next());
        return q.record();
    }
    std::vector<double> months(qint64 id) {
        const store::Record r = row(id);
        std::vector<double> m;
        for (int i = 1; i <= 12; ++i) m.push_back(r.number(QStringLiteral("odpis_%1").arg(i)));
        return m;
    }
};

} // namespace

TEST(DepreciationChanges, TaxFollowsTheAccountsOnlyForTheChosenYear) {
    Farm f;
    const qint64 chosen = f.cow("03/2026", {{"opravky_0", 1500}});
    const qint64 other = f.cow("03/2025", {{"odpis_5", QVariant()}});
    EXPECT_EQ(make_tax_depreciation_follow_accounting(f.db(), 2026), 1);
    const store::Record r = f.row(chosen);
    EXPECT_DOUBLE_EQ(r.number("Rocni_danovy_odpis"), 3000);
    EXPECT_DOUBLE_EQ(r.number("Opravky_danove_11"), 1500);
    EXPECT_EQ(r.integer("Danova_skupina"), 0);
    EXPECT_DOUBLE_EQ(r.number("Danove_procento"), 0);
    // The other year keeps its tax values; only its empty month and opening depreciation became 0.
    const store::Record o = f.row(other);
    EXPECT_DOUBLE_EQ(o.number("Rocni_danovy_odpis"), 2400);
    EXPECT_EQ(o.integer("Danova_skupina"), 1);
    EXPECT_FALSE(o.isNull("odpis_5"));
    EXPECT_FALSE(o.isNull("opravky_0"));
}

TEST(DepreciationChanges, AccountingIsRecomputedWithinTheStay) {
    Farm f;
    const qint64 march = f.cow("03/2026", {{"mesic_zuctovani_zar", 3}});
    const qint64 sold = f.cow("01/2026", {{"mesic_zuctovani_vyr", 5}});
    const qint64 no_rate = f.cow("01/2026", {{"Ucetni_procento", 0}, {"mesic_zuctovani_vyr", 11}});
    const qint64 other = f.cow("01/2025");
    EXPECT_EQ(recompute_accounting_depreciation(f.db(), 2026, 33.3), 3);
    std::vector<double> expected{0, 0};
    expected.resize(12, 333);
    EXPECT_EQ(f.months(march), expected);
    EXPECT_DOUBLE_EQ(f.row(march).number("Ucetni_procento"), 33.3);
    EXPECT_EQ(f.months(sold), (std::vector<double>{333, 333, 333, 333, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(f.months(no_rate), (std::vector<double>{250, 250, 250, 250, 250, 250, 250, 250, 250, 250, 0, 0}));
    EXPECT_DOUBLE_EQ(f.row(no_rate).number("Ucetni_procento"), 0);
    EXPECT_EQ(f.months(other), std::vector<double>(12, 250));
}

TEST(DepreciationChangeWindows, AskFirstAndChangeOnlyTheChosenAnimals) {
    Farm f;
    const qint64 chosen = f.cow("03/2026");
    const qint64 other = f.cow("03/2024");
    AccountingDepreciationChangeWindow w(f.session);
    w.show();
    auto* year = w.findChild<QSpinBox*>("scRok");
    EXPECT_EQ(year->value(), 2026);
    f.install.answer = false;
    w.findChild<QPushButton*>("BitBtn1")->click();
    EXPECT_EQ(f.install.asked.value(0), "Některá data budou nevratně změněna. Pokračovat?");
    EXPECT_EQ(f.months(chosen), std::vector<double>(12, 250));
    f.install.answer = true;
    w.findChild<QLineEdit*>("scProcento")->setText("40");
    w.findChild<QPushButton*>("BitBtn1")->click();
    EXPECT_EQ(f.install.told.last(), "Hotovo.");
    EXPECT_EQ(f.months(chosen), std::vector<double>(12, 400));
    EXPECT_EQ(f.months(other), std::vector<double>(12, 250));
    w.findChild<QLineEdit*>("scProcento")->setText("x");
    w.findChild<QPushButton*>("BitBtn1")->click();
    EXPECT_EQ(f.install.told.last(), "Zadejte procento účetního odpisu od 0 do 100.");

    TaxDepreciationChangeWindow t(f.session);
    t.show();
    t.findChild<QSpinBox*>("scRok")->setValue(2024);
    t.findChild<QPushButton*>("btProved")->click();
    EXPECT_EQ(f.install.told.last(), "Změna daňových odpisů byla ÚSPĚŠNĚ provedena.");
    EXPECT_EQ(f.row(other).integer("Danova_skupina"), 0);
    EXPECT_EQ(f.row(chosen).integer("Danova_skupina"), 1);
}
