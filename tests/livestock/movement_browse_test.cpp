#include "livestock/core/browse/movement_browse.h"
#include "livestock/core/browse/movement_correction.h"
#include "livestock/core/browse/movement_deletion.h"
#include "livestock/core/control/livestock_control_record.h"
#include "livestock/core/records/movement_entry_start.h"
#include "livestock_herd.h"

#include "platform/store/record.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::livestock;

namespace {

// Every row of both record tables, column by column: two equal snapshots are two equal states.
QStringList tables_snapshot(store::Database& db) {
    QStringList rows;
    for (const char* table : {"Zvi_hrom", "Zvi_pol"}) {
        for (const store::Record& r : db.query(QStringLiteral("SELECT * FROM %1 ORDER BY Pocitadlo").arg(QLatin1String(table))).all()) {
            QStringList cells;
            for (int i = 0; i < r.count(); ++i)
                cells << r.name(i) + QLatin1Char('=') + (r.value(i).isNull() ? QStringLiteral("-") : r.value(i).toString());
            rows << QLatin1String(table) + QLatin1Char(':') + cells.join(QLatin1Char(' '));
        }
    }
    return rows;
}

// A cow of the breeding herd at 1 January depreciated 750 a month, and a bull weighed at 1 January.
struct BrowseFarm : test::LivestockHerd {
    qint64 cow = 0, bull = 0;
    LivestockControlRecord control;
    BrowseFarm() {
        QVariantHash row{{"Kategorie", 103}, {"Staj", 1}, {"Inv_cislo", 1001}, {"kcs_0", 36000}, {"opravky_0", 9000},
                         {"Ucetni_procento", 25}};
        for (int m = 1; m <= 12; ++m) row.insert(QStringLiteral("odpis_%1").arg(m), 750);
        cow = db.insert("Zvi_pol", row);
        bull = db.insert("Zvi_pol", {{"Kategorie", 104}, {"Staj", 2}, {"Inv_cislo", 2002}, {"kg_0", 300}, {"koruny_0", 12000}});
        db.insert("Zvi_hrom", {{"Kategorie", 201}, {"Staj", 1}, {"Pohyb", 2}, {"mesic_zuctovani", 0}, {"Ksp", 10},
                               {"Kgp", 100}, {"Kcsp", 5000}, {"Cenap", 50}});
        control.gain_movement = 20;
        control.increase_movement = 21;
    }
    QList<MovementRow> written(const MovementLimits& limits = {}) {
        QList<MovementRow> rows = load_movements(db, lists, control, limits);
        sort_as_written(rows);
        return rows;
    }
};

} // namespace

// Each kind of movement written by the entry, then deleted as the latest movement: the tables are
// exactly as before it, and the browse lists the movement no more.
TEST(LivestockMovementBrowse, DeletingTheLatestMovementRestoresTheRecordsBeforeIt) {
    struct Case {
        const char* name;
        int type;   // the row type the deletion starts from
        int rows;   // rows the movement shows as
        std::function<void(BrowseFarm&, RecordWriter&)> write;
    };
    const QList<Case> cases{
        {"group purchase", GroupMovementRow, 1,
         [](BrowseFarm&, RecordWriter& w) {
             w.choose(201, 1);
             w.write_group_movement({DateValue::fromYmd(2026, 5, 3), 2, 201, 7, 4, 40, 50, 2000, "selata", 1, 0});
         }},
        {"calf born", AnimalEntryRow, 1,
         [](BrowseFarm&, RecordWriter& w) {
             w.choose(101, 2);
             AnimalEntry calf{DateValue::fromYmd(2026, 5, 4), 1, 101, 12, 320000000101, 45, 3500};
             calf.stable = 2;
             calf.partner = 4711001;
             w.write_animal_entry(calf);
         }},
        {"cow sold", AnimalRemovalRow, 1,
         [](BrowseFarm& f, RecordWriter& w) {
             w.choose(103, 1);
             ASSERT_TRUE(w.remove_animal({f.cow, 1001, 103, 1, 51, DateValue::fromYmd(2026, 5, 20), 31, "prodej", 0}));
         }},
        {"cow moved", AnimalRemovalRow, 2,
         [](BrowseFarm& f, RecordWriter& w) {
             w.choose(103, 1);
             w.write_action([&] {
                 ASSERT_TRUE(w.remove_animal({f.cow, 1001, 103, 1, 98, DateValue::fromYmd(2026, 5, 20), 31, "přesun", 0}));
                 AnimalEntry moved{DateValue::fromYmd(2026, 5, 20), 48, 103, 31, 1001, 0, 36000, 9000};
                 moved.stable = 2;
                 w.write_animal_entry(moved);
             });
         }},
        {"bull gained", WeightGainRow, 1,
         [](BrowseFarm&, RecordWriter& w) {
             w.choose(104, 2);
             ASSERT_TRUE(w.write_weight_gain(2002, 12, 300, 9));
         }},
        {"cow increased", AssetIncreaseRow, 1,
         [](BrowseFarm& f, RecordWriter& w) {
             w.choose(103, 1);
             ASSERT_TRUE(w.write_asset_increase(f.cow, 1001, 1500));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BrowseFarm farm;
        const QStringList before = tables_snapshot(farm.db);
        const int listed = int(farm.written().size());
        RecordWriter w = farm.writer(5);
        load_entry_stock(farm.db, farm.lists, 5, w.stock(), w.herd_numbers());
        c.write(farm, w);
        ASSERT_NE(tables_snapshot(farm.db), before);
        const QList<MovementRow> rows = farm.written();
        ASSERT_EQ(rows.size(), listed + c.rows);
        const int from = listed;
        EXPECT_EQ(rows[from].type, c.type);
        EXPECT_TRUE(deletion_refusal(true, false, rows[from]).isEmpty());
        const MovementDeletion done = revert_movements(farm.db, farm.lists, rows, from);
        EXPECT_EQ(done.reverted, c.rows);
        EXPECT_TRUE(done.failures.isEmpty());
        EXPECT_EQ(tables_snapshot(farm.db), before);
        EXPECT_EQ(farm.written().size(), listed);
    }
}

TEST(LivestockMovementBrowse, DeletionIsRefusedWithEveryReasonAndAsksInCzechPlurals) {
    MovementRow entry_of_transfer;
    entry_of_transfer.movement = 49;
    MovementRow sale;
    sale.movement = 51;
    EXPECT_EQ(deletion_refusal(false, false, sale), "Věty lze vypouštět jen pokud je soubor ve stavu \"netříděno\".");
    EXPECT_EQ(deletion_refusal(true, true, sale), "Věty lze vypouštět jen pokud není v zadání pro výběr žádné omezení.");
    EXPECT_EQ(deletion_refusal(true, false, entry_of_transfer), "U převodu (přesunu) musíte vypouštět od věty 99 (98).");
    entry_of_transfer.movement = 48;
    EXPECT_EQ(deletion_refusal(false, true, entry_of_transfer),
              "Věty lze vypouštět jen pokud je soubor ve stavu \"netříděno\".\n\n"
              "Věty lze vypouštět jen pokud není v zadání pro výběr žádné omezení.\n\n"
              "U převodu (přesunu) musíte vypouštět od věty 99 (98).");
    EXPECT_TRUE(deletion_refusal(true, false, sale).isEmpty());

    EXPECT_EQ(deletion_question(1), "Opravdu chcete vypustit poslední položku?");
    EXPECT_EQ(deletion_question(3), "Opravdu chcete vypustit poslední 3 položky?");
    EXPECT_EQ(deletion_question(4), "Opravdu chcete vypustit poslední 4 položky?");
    EXPECT_EQ(deletion_question(7), "Opravdu chcete vypustit posledních 7 položek?");
    EXPECT_TRUE(large_deletion_question(10).isEmpty());
    EXPECT_EQ(large_deletion_question(11),
              "K nevratnému smazání bylo zvoleno více než 10 záznamů.\nOpravdu chcete pokračovat v mazání?");
}

// Deleting again over rows already gone: the group and entry rows are reported by name and not
// counted; the removal is cleared again without harm.
TEST(LivestockMovementBrowse, TheReportCountsOnlyWhatWasRevertedAndNamesTheRest) {
    BrowseFarm farm;
    RecordWriter w = farm.writer(5);
    load_entry_stock(farm.db, farm.lists, 5, w.stock(), w.herd_numbers());
    w.choose(201, 1);
    w.write_group_movement({DateValue::fromYmd(2026, 5, 3), 2, 201, 7, 4, 40, 50, 2000, "selata", 1, 0});
    w.choose(103, 1);
    ASSERT_TRUE(w.remove_animal({farm.cow, 1001, 103, 1, 51, DateValue::fromYmd(2026, 5, 20), 31, "prodej", 0}));
    const QList<MovementRow> rows = farm.written();
    const int from = int(rows.size()) - 2;
    const MovementDeletion first = revert_movements(farm.db, farm.lists, rows, from);
    EXPECT_EQ(first.reverted, 2);
    EXPECT_EQ(deletion_report(first), "Byly smazány poslední 2 položky.");
    const MovementDeletion again = revert_movements(farm.db, farm.lists, rows, from);
    EXPECT_EQ(again.reverted, 1);
    ASSERT_EQ(again.failures.size(), 1);
    EXPECT_EQ(again.failures[0], "měsíc 5, kategorie 201, stáj 01, pohyb 2, doklad 7");
    const QString report = deletion_report(again);
    EXPECT_TRUE(report.startsWith("Byla smazána poslední položka.")) << report.toStdString();
    EXPECT_TRUE(report.contains("Závažná chyba při výmazu věty 2 - nepokračujte.")) << report.toStdString();
    EXPECT_TRUE(report.contains(again.failures[0]));
    EXPECT_EQ(deletion_report({7, {}, {}}), "Bylo smazáno posledních 7 položek.");
}

TEST(LivestockMovementBrowse, LimitsSelectTheMovementsAndDescribeThemselves) {
    BrowseFarm farm;
    farm.db.exec("UPDATE Zvi_pol SET kg_4 = 15, kg_kor_4 = -15, Doklad_4 = 3 WHERE Pocitadlo = ?", {farm.bull});
    farm.db.exec("UPDATE Zvi_pol SET kg_6 = 20, Koruny_6 = 500, Doklad_6 = 8 WHERE Pocitadlo = ?", {farm.bull});
    farm.db.exec("UPDATE Zvi_pol SET kcs_7 = 900 WHERE Pocitadlo = ?", {farm.cow});
    MovementLimits all;
    EXPECT_EQ(movement_limits_description(all), "bez omezení");
    // The opening rows (month 0) are no movement; a gain cancelled by its correction is none either.
    QList<MovementRow> rows = farm.written(all);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].type, AssetIncreaseRow);
    EXPECT_EQ(rows[0].movement, 21);
    EXPECT_DOUBLE_EQ(rows[0].item_asset_value, 900);
    EXPECT_EQ(rows[1].type, WeightGainRow);
    EXPECT_EQ(rows[1].month, 6);
    EXPECT_DOUBLE_EQ(rows[1].item_kg, 20);
    EXPECT_DOUBLE_EQ(rows[1].item_crowns, 500);
    EXPECT_EQ(rows[1].movement, 20);

    MovementLimits removals;
    removals.movement_from = 51;
    removals.movement_to = 97;
    EXPECT_TRUE(farm.written(removals).isEmpty());
    EXPECT_EQ(movement_limits_description(removals), "OMEZENÍ:  pohyb: 51 - 97");

    MovementLimits backwards;
    backwards.month_from = 5;
    backwards.month_to = 3;
    EXPECT_EQ(check_movement_limits(backwards).message, "Účetní období Od nemůže být větší než účetní období Do.");
    EXPECT_EQ(check_movement_limits(backwards).field, 0);
    backwards.month_to = 13;
    EXPECT_EQ(check_movement_limits(backwards).message, "Měsíc musí být v intervalu 1 až 12.");
    EXPECT_EQ(check_movement_limits(backwards).field, 1);
    EXPECT_TRUE(check_movement_limits(all).message.isEmpty());

    MovementLimits june;
    june.month_from = june.month_to = 6;
    june.date_from = DateValue::fromYmd(2026, 6, 1);
    EXPECT_EQ(farm.written(june).size(), 1);
    EXPECT_EQ(movement_limits_description(june), "OMEZENÍ:  období: 6 - 6,  od 1.6.2026");

    // A stopped loading says so and yields no more rows.
    bool interrupted = false;
    EXPECT_TRUE(load_movements(farm.db, farm.lists, farm.control, all, [] { return true; }, &interrupted).isEmpty());
    EXPECT_TRUE(interrupted);
}

TEST(LivestockMovementBrowse, ACorrectionIsCheckedAndWritesOnlyItsFields) {
    BrowseFarm farm;
    farm.movement(5, "nákup 2");
    farm.movement(61, "prodej 2");
    farm.movement(98, "přesun");
    RecordWriter w = farm.writer(5);
    load_entry_stock(farm.db, farm.lists, 5, w.stock(), w.herd_numbers());
    w.choose(201, 1);
    w.write_group_movement({DateValue::fromYmd(2026, 5, 3), 2, 201, 7, 4, 40, 50, 2000, "selata", 1, 0});
    w.choose(103, 1);
    ASSERT_TRUE(w.remove_animal({farm.cow, 1001, 103, 1, 61, DateValue::fromYmd(2026, 5, 20), 31, "prodej", 4711}));
    QList<MovementRow> rows = farm.written();
    ASSERT_EQ(rows.size(), 2);
    MovementRow& group = rows[0];
    MovementRow& sale = rows[1];
    const auto refusal = [&](const MovementRow& row, const MovementCorrection& c) {
        return check_correction(farm.lists, row, c).message;
    };
    const DateValue day = DateValue::fromYmd(2026, 6, 1);
    EXPECT_EQ(refusal(sale, {"5", day, "31", "", "4711", "1001"}),
              "Nepovolená oprava u pohybu - z výdeje jste udělali příjem.");
    EXPECT_EQ(refusal(group, {"98", day, "7", "", "", ""}), "Opravený pohyb nemůže mít hodnotu 98.");
    EXPECT_EQ(refusal(group, {"61", day, "7", "", "", ""}), "Nepovolená oprava u pohybu - z příjmu jste udělali výdej.");
    EXPECT_EQ(refusal(group, {"33", day, "7", "", "", ""}), "Pohyb číslo 33 není povolen.");
    EXPECT_EQ(refusal(group, {"", day, "7", "", "", ""}), "Nezadali jste pohyb.");
    EXPECT_EQ(refusal(group, {"5", {}, "7", "", "", ""}), "Nezadali jste datum.");
    EXPECT_EQ(refusal(group, {"5", day, " ", "", "", ""}), "Nezadali jste číslo dokladu.");
    EXPECT_EQ(refusal(group, {"5", day, "7", "", "12", ""}), "Kategorie se nesleduje v ÚE - nelze zadávat \"odkud-kam\".");
    EXPECT_EQ(refusal(sale, {"61", day, "31", "", "", "1001"}), "Kategorie se sleduje v ÚE - musíte zadat \"odkud-kam\".");
    EXPECT_EQ(refusal(sale, {"61", day, "31", "", "4711", ""}), "Nezadali jste inventární číslo.");
    MovementRow moved = sale;
    moved.movement = 98;
    EXPECT_EQ(refusal(moved, {"51", day, "31", "", "4711", "1001"}), "Původni pohyb byl 98, a ten nelze při opravě měnit.");
    EXPECT_TRUE(refusal(moved, {"98", day, "31", "", "4711", "1001"}).isEmpty());

    // The sale's date, document and ear tag corrected; the posting month and values stay.
    ASSERT_TRUE(correct_movement(farm.db, farm.lists, sale, {"51", day, "32", "prodej jatkám", "4711", "3200000001001"}));
    const store::Record cow = farm.db.query("SELECT * FROM Zvi_pol WHERE Pocitadlo = ?", {farm.cow}).all().value(0);
    EXPECT_EQ(cow.date("Datum_vyrazeni"), day);
    EXPECT_EQ(cow.integer("Doklad_vyr"), 32);
    EXPECT_EQ(cow.integer("mesic_zuctovani_vyr"), 5);
    EXPECT_EQ(cow.text("Text_vyr"), "prodej jatkám");
    EXPECT_EQ(QString::number(cow.number("Inv_cislo"), 'f', 0), "3200000001001");
    EXPECT_DOUBLE_EQ(cow.number("kcs_0"), 36000);
    EXPECT_EQ(sale.document, 32);
    ASSERT_TRUE(correct_movement(farm.db, farm.lists, group, {"5", day, "8", "selata", "", ""}));
    EXPECT_EQ(farm.db.scalar("SELECT Pohyb FROM Zvi_hrom WHERE Pocitadlo = ?", {group.source}).toInt(), 5);
    EXPECT_EQ(farm.db.scalar("SELECT Ksp FROM Zvi_hrom WHERE Pocitadlo = ?", {group.source}).toInt(), 4);
    // A source row gone: nothing written, the list row unchanged.
    farm.db.exec("DELETE FROM Zvi_hrom WHERE Pocitadlo = ?", {group.source});
    EXPECT_FALSE(correct_movement(farm.db, farm.lists, group, {"2", day, "9", "x", "", ""}));
    EXPECT_EQ(group.document, 8);
}
