#include "assets/core/card/asset_card_entries.h"
#include "assets/core/posting/monthly_asset_posting.h"
#include "assets/core/prints/asset_posting_document.h"
#include "assets/core/tables/asset_tables.h"
#include "assets_install.h"
#include "printed_text.h"
#include "ledger/core/control/ledger_control_record.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::assets;

namespace {

// Placing 022 against 042, disposal at acquisition value 082/022 and net value 551/082,
// depreciation 551 (a cost account) against 082 with the asset's own centre on the cost side.
void add_rules(store::Database& db) {
    const auto rule = [&db](int code, AssetPostingRule::Side debit, AssetPostingRule::Side credit, const QString& value) {
        AssetPostingRule r;
        r.code = code;
        r.debit = debit;
        r.credit = credit;
        r.value = value;
        save_posting_rule(db, r);
    };
    rule(1, {22, 0, 0, 0}, {42, 0, 0, 0}, acquisition_value);
    rule(2, {82, 0, 0, 0}, {22, 0, 0, 0}, acquisition_value);
    rule(2, {551, 0, 0, 0}, {82, 0, 0, 0}, net_value);
    rule(3, {551, 0, -1, -1}, {82, 0, 0, 0}, acquisition_value);
}

struct PostingFirm {
    test::AssetsInstall install;
    AssetSession session = install.open();
    int year = session.year;

    PostingFirm() {
        add_rules(session.database());
        ledger::LedgerControlRecord control = ledger::LedgerControlRecord::load(ledgerFolder() + "/rid_ucet.idx");
        control.cost_range1_from = 500;
        control.cost_range1_to = 599;
        control.save(ledgerFolder() + "/rid_ucet.idx");
    }
    QString ledgerFolder() const { return install.firm.ledgerFolder(); }

    // An asset as its card computes it.
    qint64 add(const char* number, double price, double accumulated, int placed_month, int placed_year,
               std::optional<int> disposal = std::nullopt, int machine = 0) {
        AssetCardEntries card;
        card.setText("Inv_cislo", number);
        card.setText("Nazev", QStringLiteral("Majetek %1").arg(number));
        card.setAmount("Vstupni_cena_ucetni_11", price);
        card.setAmount("Opravky_ucetni_11", accumulated);
        card.setText("Ucetni_procento", "12");
        card.setText("Mesic_zarazeni", QString::number(placed_month));
        card.setText("Rok_zarazeni", QString::number(placed_year));
        card.setText("Kod_zarazeni", "1");
        card.setText("Kod_vyrazeni", "2");
        card.setText("Ucetni_skupina", "3");
        card.setText("Stredisko", "4");
        card.setText("Vykon", "12");
        card.setText("Stroj", QString::number(machine));
        recompute_card_accounting(card, year);
        if (disposal) {
            card.setText("Mesic_vyrazeni", QString::number(*disposal));
            recompute_card_accounting(card, year);
        }
        return save_asset_card(session.database(), card, std::nullopt);
    }

    AssetPostingOutcome post(int month, bool machines = false) {
        return post_asset_month(session.database(), ledgerFolder(), {month, year, 77, machines});
    }

    // The month's journal rows from the register: "SU/AU St Vykon Kalk MD Dal Text | Puvod", by Pocitadlo.
    QStringList journal(int month, int batch = 0) {
        store::Database ledger(ledgerFolder());
        store::Query q = ledger.query(
            "SELECT Su, Au, St, Vykon, Kalk_jed, Kcs_MD, Kcs_Dal, Text, Puvod, Davka, Doklad FROM Uctovano "
            "WHERE Mesic_zuctovani = ? AND (? = 0 OR Davka = ?) ORDER BY Pocitadlo",
            {month, batch, batch});
        QStringList rows;
        while (q.next()) {
            EXPECT_EQ(q.value(10).toInt(), 77);
            rows << QStringLiteral("%1/%2 %3 %4 %5 %6 %7 %8 | %9")
                        .arg(q.value(0).toInt())
                        .arg(q.value(1).toInt())
                        .arg(q.value(2).toInt())
                        .arg(q.value(3).toInt())
                        .arg(q.value(4).toInt())
                        .arg(q.value(5).toDouble())
                        .arg(q.value(6).toDouble())
                        .arg(q.value(7).toString(), q.value(8).toString());
        }
        return rows;
    }
};

} // namespace

TEST(AssetPosting, AMonthPostsPlacingDepreciationAndDisposalAndASecondRunNothing) {
    PostingFirm f;
    f.add("1", 120000, 0, 3, f.year);           // placed in March: 1 200 a month from April
    f.add("2", 60000, 6000, 5, f.year - 1);     // 600 a month
    f.add("3", 24000, 4000, 1, f.year - 2, 4);  // disposed in April: 240 in January to March

    const AssetPostingOutcome march = f.post(3);
    ASSERT_TRUE(march.posted()) << march.result.message.toStdString();
    EXPECT_EQ(f.journal(3), (QStringList{"22/0 0 0 0 120000 0 zařazení (IČ: 1) | DAZ 1 1",
                                         "42/0 0 0 0 0 120000 zařazení (IČ: 1) | DAZ 1 1",
                                         "82/0 0 0 0 0 840 měsíční odpis | DAZ 3",
                                         "551/0 4 12 0 840 0 měsíční odpis | DAZ 3"}));

    // The disposal: acquisition value, and the net value after the depreciation of January to March.
    const AssetPostingOutcome april = f.post(4);
    ASSERT_TRUE(april.posted());
    EXPECT_EQ(f.journal(4), (QStringList{"22/0 0 0 0 0 24000 vyřazení (IČ: 3) | DAZ 2 3",
                                         "82/0 0 0 0 24000 0 vyřazení (IČ: 3) | DAZ 2 3",
                                         "82/0 0 0 0 0 19280 vyřazení (IČ: 3) | DAZ 2 3",
                                         "551/0 0 0 0 19280 0 vyřazení (IČ: 3) | DAZ 2 3",
                                         "82/0 0 0 0 0 1800 měsíční odpis | DAZ 3",
                                         "551/0 4 12 0 1800 0 měsíční odpis | DAZ 3"}));
    EXPECT_EQ(april.result.batch, 1);

    const AssetPostingOutcome again = f.post(4);
    ASSERT_TRUE(again.posted());
    EXPECT_EQ(again.result.row_ids.size(), 0);
    EXPECT_EQ(f.journal(4).size(), 6);
}

// Two assets whose numbers share the 15 characters the origin keeps are two pairs of rows; a run
// again posts nothing, and a change that the origin cannot tell to one of them is refused by name.
TEST(AssetPosting, AssetsWithACommonPrefixArePostedAsTwo) {
    PostingFirm f;
    f.add("INV-2026-00000001", 100000, 0, 3, f.year);
    const qint64 second = f.add("INV-2026-00000002", 50000, 0, 3, f.year);
    const AssetPostingOutcome march = f.post(3);
    ASSERT_TRUE(march.posted()) << march.result.message.toStdString();
    EXPECT_EQ(f.journal(3).mid(0, 4), (QStringList{"22/0 0 0 0 100000 0 zařazení (IČ: INV-2026-0000000 | DAZ 1 INV-2026-000000",
                                                   "42/0 0 0 0 0 100000 zařazení (IČ: INV-2026-0000000 | DAZ 1 INV-2026-000000",
                                                   "22/0 0 0 0 50000 0 zařazení (IČ: INV-2026-0000000 | DAZ 1 INV-2026-000000",
                                                   "42/0 0 0 0 0 50000 zařazení (IČ: INV-2026-0000000 | DAZ 1 INV-2026-000000"}));
    const AssetPostingOutcome again = f.post(3);
    ASSERT_TRUE(again.posted()) << again.result.message.toStdString();
    EXPECT_TRUE(again.result.nothing_written());

    f.session.database().exec("UPDATE Daz SET vst3 = 55000 WHERE Pocitadlo = ?", {second});
    const AssetPostingOutcome changed = f.post(3);
    EXPECT_FALSE(changed.posted());
    EXPECT_TRUE(changed.result.message.contains("INV-2026-00000001 a INV-2026-00000002")) << changed.result.message.toStdString();
    EXPECT_EQ(f.journal(3).size(), 4);
}

TEST(AssetPosting, AChangedDepreciationPostsOnlyTheDifferenceUnderANewBatch) {
    PostingFirm f;
    const qint64 row = f.add("1", 60000, 0, 1, f.year - 1);
    ASSERT_TRUE(f.post(2).posted());
    for (const auto& [change, debit] : {std::pair{100, "100"}, std::pair{-200, "-200"}}) {
        f.session.database().exec("UPDATE Daz SET odpis2 = odpis2 + ? WHERE Pocitadlo = ?", {change, row});
        const AssetPostingOutcome run = f.post(2);
        ASSERT_TRUE(run.posted());
        EXPECT_EQ(f.journal(2, run.result.batch),
                  (QStringList{QStringLiteral("82/0 0 0 0 0 %1 měsíční odpis | DAZ 3").arg(debit),
                               QStringLiteral("551/0 4 12 0 %1 0 měsíční odpis | DAZ 3").arg(debit)}));
    }
    EXPECT_EQ(f.journal(2).size(), 6);
}

TEST(AssetPosting, RefusesAClosedMonthAndMissingCodesWritingNothing) {
    PostingFirm f;
    f.add("1", 60000, 0, 1, f.year - 1);
    ledger::LedgerControlRecord control = ledger::LedgerControlRecord::load(f.ledgerFolder() + "/rid_ucet.idx");
    control.closed_months[5] = true;
    control.save(f.ledgerFolder() + "/rid_ucet.idx");
    const AssetPostingOutcome closed = f.post(5);
    EXPECT_EQ(closed.result.status, ledger::PostingResult::Status::ClosedMonth);
    EXPECT_EQ(closed.result.message,
              QStringLiteral("Mesic 05/%1 je v účetnictví uzavřený,\r\nproto nelze zúčtování DAZ spustit.").arg(f.year));

    f.session.database().exec("UPDATE Daz SET Ucetni_skupina = 9");
    f.add("2", 1000, 0, 6, f.year);  // placed, no depreciation yet: group 3 needs no rule
    f.session.database().exec("UPDATE Daz SET Kod_zarazeni = 8 WHERE Inv_cislo = '2'");
    const AssetPostingOutcome missing = f.post(6);
    EXPECT_FALSE(missing.posted());
    EXPECT_EQ(missing.result.message, missing_codes_text());
    EXPECT_EQ(missing.missingCodes, (QStringList{"Kód 9 nenalezen (IČ 1).", "Kód 8 nenalezen (IČ 2)."}));
    EXPECT_TRUE(f.journal(6).isEmpty());
}

TEST(AssetPosting, DisposalOfAnAssetPlacedThisYearCountsItsOpeningDepreciationAndPriceIncrease) {
    PostingFirm f;
    // Placed in February with 2 000 brought along, raised to 30 000 in April, disposed in June.
    const qint64 row = f.add("7", 24000, 2000, 2, f.year);
    AssetCardEntries card = read_asset_card(f.session.database(), row);
    card.setAmount("vst4", 30000);
    enter_card_month_price(card, 4, f.year);
    card.setText("Mesic_vyrazeni", "6");
    recompute_card_accounting(card, f.year);
    save_asset_card(f.session.database(), card, row);
    const PostedAsset asset = read_posted_assets(f.session.database()).first();
    // 240 in March, 300 in April and May.
    EXPECT_DOUBLE_EQ(asset.priceBeforeDisposal(), 30000);
    EXPECT_DOUBLE_EQ(asset.netValueAtDisposal(f.year), 30000 - 2000 - 240 - 300 - 300);
    EXPECT_DOUBLE_EQ(asset.priceChange(4), 6000);
}

TEST(AssetPosting, MachinesRideOnlyOnCostSidesAndKeepTheirOwnRows) {
    PostingFirm f;
    f.add("1", 60000, 0, 1, f.year - 1, std::nullopt, 31);
    f.add("2", 60000, 0, 1, f.year - 1, std::nullopt, 32);
    ASSERT_TRUE(f.post(1, true).posted());
    EXPECT_EQ(f.journal(1), (QStringList{"82/0 0 0 0 0 1200 měsíční odpis | DAZ 3",
                                         "551/0 4 12 31 600 0 měsíční odpis | DAZ 3",
                                         "551/0 4 12 32 600 0 měsíční odpis | DAZ 3"}));
    // Posting twice writes nothing, machines and all.
    const AssetPostingOutcome again = f.post(1, true);
    ASSERT_TRUE(again.posted());
    EXPECT_TRUE(again.result.row_ids.isEmpty());
}

TEST(AssetPostingList, SumsByKeyToTheHallerInKeyOrder) {
    AssetPostingList list([](int su) { return su >= 500 && su < 700; });
    list.enter(AssetEvent::Depreciation, "", {551, 0, 1, 0}, 9, 0.006, 0);
    list.enter(AssetEvent::Depreciation, "", {551, 0, 1, 0}, 9, 0.006, 0);
    list.enter(AssetEvent::Placing, "ABCDEFGHIJKLMNOPQR", {22, 0, 0, 0}, 9, 10, 0);
    list.enter(AssetEvent::Placing, "X", {22, 0, 0, 0}, 0, 0, 0.009);  // nothing to post
    const QList<AssetPostingLine> lines = list.lines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].event, AssetEvent::Placing);
    EXPECT_EQ(lines[0].number, "ABCDEFGHIJKLMNOPQR");  // whole: the origin alone cuts it to 15
    EXPECT_EQ(posted_inventory_number("ABCDEFGHIJKLMNOPQR"), "ABCDEFGHIJKLMNO");
    EXPECT_EQ(lines[0].machine, 0);                 // 022 is no cost account
    EXPECT_DOUBLE_EQ(lines[1].debit, 0.02);         // each addition rounded to the haller
    EXPECT_EQ(lines[1].machine, 9);
}

// The posting document ends as every module's posting document does: signatures and the page
// number, never the stocktaking lines of the register prints.
TEST(AssetPostingDocument, EndsWithTheSignaturesOfAPostingDocument) {
    PostingFirm f;
    f.add("1", 120000, 0, 3, f.year);
    const AssetPostingOutcome march = f.post(3);
    ASSERT_TRUE(march.posted());
    store::Database ledger(f.ledgerFolder());
    AssetPostingHeading heading{77, 3, f.year, march.result.batch, QDateTime(QDate(f.year, 4, 2), QTime(9, 0))};
    const QString text = test::printed_text(asset_posting_document_report(ledger::FirmSetup{}, heading),
                                            asset_posting_document_sources(ledger, march.result.row_ids));
    EXPECT_TRUE(text.contains(QStringLiteral("Zúčtoval:"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Schválil:")));
    EXPECT_TRUE(text.contains(QStringLiteral("Konec stránky: 1")));
    for (const char* stocktaking : {"Odpovědný pracovník", "Inventarizační komise", "Datum zahájení inventarizace"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(stocktaking))) << stocktaking;
}
