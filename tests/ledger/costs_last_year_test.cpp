/*
 * Checks how last year's costs in Min_rok are rebuilt from the previous year's journal. Rows
 * booked there on outputs meant for the following year are renumbered into the current range and
 * summed. The constructor stores both ranges in Rid_NV.idx, and rebuild() passes the folders and a
 * fixed answer to the question whether to go on.
 */
#include "costs_fixture.h"
#include "ledger/core/books/cost_accounting_tables.h"
#include "ledger/core/control/wip_settings.h"
#include "ledger/core/costs/last_year_costs.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::ledger;

namespace {

struct LastYearTest : ::testing::Test, test::CostsFixture {
    LastYearTest() {
        WipSettings s = WipSettings::defaults();
        // The two ranges are equally long, so a number moves by the distance of their starts: 520
        // - 500 + 100 = 120.
        s.current_outputs_from = QStringLiteral("100");
        s.current_outputs_to = QStringLiteral("199");
        s.next_outputs_from = QStringLiteral("500");
        s.next_outputs_to = QStringLiteral("599");
        zaloz_ridici_soubor_pro_nedokoncenou_vyrobu(session.ledgerFolder + QStringLiteral("/Rid_NV.idx"));
        zapis_ridici_soubor_pro_nedokoncenou_vyrobu(session.ledgerFolder + QStringLiteral("/Rid_NV.idx"), s);
    }
    // An answer of false keeps the existing table, reported as kept.
    LastYearCostsOutcome rebuild(bool answer = true) {
        LastYearCostsRequest r{session.ledgerFolder, firm.dataRoot(), firm.firm(), [answer](const QString&) { return answer; }};
        return rebuild_last_year_costs(db(), control, r);
    }
};

TEST_F(LastYearTest, CostsOnNextYearsOutputsAreRenumbered) {
    ensure_last_year_costs_table(db());
    // A single old row lets the checks tell a kept table from a replaced one.
    db().exec(QStringLiteral("INSERT INTO Min_rok (U1, U2, U3, U4, Kcs_Md, Kcs_Dal) VALUES (501, 0, 1, 101, 1, 0)"));
    // No previous year: the old table stays.
    const LastYearCostsOutcome missing = rebuild();
    EXPECT_TRUE(missing.message.contains(QStringLiteral("nebyl nalezen"))) << missing.message.toStdString();
    EXPECT_EQ(last_year_cost_rows(db()).size(), 1);

    // Created only now, because the first rebuild had to find no previous year.
    test::FirmFixture previous = test::make_ledger_firm(temp, QStringLiteral("FIRMA25"));
    store::Database old(previous.ledgerFolder());
    const auto row = [&](int su, int output, double md, double dal) {
        old.insert(QStringLiteral("Uctovano"), {{QStringLiteral("Su"), su}, {QStringLiteral("Vykon"), output},
                                                {QStringLiteral("St"), 2}, {QStringLiteral("Kcs_MD"), md},
                                                {QStringLiteral("Kcs_Dal"), dal}, {QStringLiteral("Mesic_zuctovani"), 3},
                                                {QStringLiteral("Rok_zuctovani"), 2025}});
    };
    // Two rows with the same account, centre and output merge: 100.10 + 0.20 = 100.30. The revenue
    // row on 601 stays separate, which makes two rows in all.
    row(501, 520, 100.10, 0);
    row(501, 520, 0.20, 0);
    row(601, 520, 0, 50.0);
    // Were it taken, it would land on the same account and output 120 as the renumbered rows and
    // spoil their sum.
    row(501, 120, 999, 0);  // this year's output of the old year
    row(401, 530, 999, 0);  // no result account

    EXPECT_TRUE(rebuild(false).kept);
    EXPECT_EQ(last_year_cost_rows(db()).size(), 1);
    // The old row must be gone: two rows remain, not three.
    const LastYearCostsOutcome done = rebuild();
    ASSERT_TRUE(done.rebuilt()) << done.message.toStdString();
    const QList<CostAccountingRow> rows = last_year_cost_rows(db());
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].su, 501);
    EXPECT_EQ(rows[0].output, 120);
    EXPECT_EQ(rows[0].st, 2);
    EXPECT_DOUBLE_EQ(rows[0].md, 100.30);
    EXPECT_DOUBLE_EQ(rows[1].dal, 50.0);
}

TEST_F(LastYearTest, RefusedWithoutTheOutputRanges) {
    // Overwrites the ranges stored by the constructor; the rebuild then refuses before it looks
    // for the previous year.
    zapis_ridici_soubor_pro_nedokoncenou_vyrobu(session.ledgerFolder + QStringLiteral("/Rid_NV.idx"), WipSettings::defaults());
    EXPECT_TRUE(rebuild().message.startsWith(QStringLiteral("Soubor \"MIN_ROK\" nelze vytvořit,")));
}

} // namespace
