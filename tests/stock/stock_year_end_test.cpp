#include "stock/core/year_end/stock_year_end.h"
#include "stock_fixture.h"
#include "support/firm_fixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

using namespace morvel;
using namespace morvel::stock;

namespace {

struct YearEndFixture {
    test::TempFolder temp;
    test::FirmFixture firm{temp, QStringLiteral("FIRMA26")};
    test::FirmFixture next{temp, QStringLiteral("FIRMA27")};
    store::Database db{firm.moduleFolder(QStringLiteral("Zudodo"))};

    YearEndFixture() { create_missing_stock_tables(db); }
    StockYearEndRequest request(bool only_non_zero = false) {
        return {firm.moduleFolder(QStringLiteral("Zudodo")), next.firmFolder(), only_non_zero};
    }
    StockCard card(const QString& nomenclature, double quantity, double value) {
        StockCard c;
        c.store = 1;
        c.group = 2;
        c.nomenclature = nomenclature;
        c.quantity = quantity;
        c.value = value;
        c.stockPrice = quantity ? to_cents(value / quantity) : 0;
        c.levels[0].priceNet = 99;
        c.lastReceiptDate = DateValue::fromYmd(2026, 12, 1);
        c.lastReceiptDocument = 5;
        c.lastReceiptCode = 10;
        insert_card(db, c);
        return c;
    }
    QStringList states(store::Database& from) {
        QStringList out;
        store::Query q = from.query(QStringLiteral("SELECT Nomenklatura, mnozstvi, cena_skladova, Kcs_celkem, "
                                                   "prodejni_cena_bez_DPH_A, posl_prijem_doklad "
                                                   "FROM cenik ORDER BY Nomenklatura"));
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < 6; ++i) row << q.value(i).toString();
            out << row.join(QLatin1Char('|'));
        }
        return out;
    }
};

} // namespace

TEST(StockYearEnd, OpeningStatesOfTheNextYearEqualTheClosingStates) {
    YearEndFixture f;
    f.card("A", 12.5, 301.25);
    f.card("B", -2, -40);
    f.card("C", 0.00005, 3);
    f.db.insert(groups_table, {{"Skupina", 2}, {"Nazev", "Zboží"}});
    f.db.insert(posting_rules_table, {{"mat_sk", 2}, {"druh_poh", 0}, {"predpis", "132"}});
    test::StockFolder().control.save(QDir(f.request().stockFolder).filePath(stock_control_file_name));

    const StockYearEndOutcome out = transfer_stock_year(f.db, f.request());
    ASSERT_TRUE(out.refusal.isEmpty());
    EXPECT_EQ(out.messages.last(), QStringLiteral("PŘEVOD BYL ÚSPĚŠNĚ UKONČEN."));
    store::Database next(f.next.moduleFolder(QStringLiteral("Zudodo")));
    EXPECT_EQ(f.states(next), f.states(f.db));
    // A card without an issue keeps its last-issue columns empty.
    EXPECT_TRUE(next.scalar(QStringLiteral("SELECT posl_vydej_datum FROM cenik LIMIT 1")).isNull());
    EXPECT_TRUE(next.scalar(QStringLiteral("SELECT posl_vydej_doklad FROM cenik LIMIT 1")).isNull());
    EXPECT_TRUE(next.tableExists(QStringLiteral("Skupiny")));
    EXPECT_EQ(next.scalar(QStringLiteral("SELECT predpis FROM Pred_zas")).toString(), QStringLiteral("132"));
    EXPECT_TRUE(QFileInfo::exists(QDir(next.folder()).filePath(stock_control_file_name)));

    next.exec(QStringLiteral("DELETE FROM cenik"));
    const StockYearEndOutcome again = transfer_stock_year(f.db, f.request(true));
    EXPECT_EQ(again.messages.first(), QStringLiteral("Ceník již existuje."));
    EXPECT_EQ(next.scalar(QStringLiteral("SELECT COUNT(*) FROM cenik")).toInt(), 0);
}

TEST(StockYearEnd, OnlyNonZeroLeavesOutEmptyCardsAndNeedsTheNextLedger) {
    YearEndFixture f;
    f.card("A", 0.00005, 3);
    f.card("B", -2, -40);
    const StockYearEndOutcome out = transfer_stock_year(f.db, f.request(true));
    store::Database next(f.next.moduleFolder(QStringLiteral("Zudodo")));
    EXPECT_EQ(next.scalar(QStringLiteral("SELECT group_concat(Nomenklatura) FROM cenik")).toString(), QStringLiteral("B"));

    StockYearEndRequest missing = f.request();
    missing.nextFirmFolder = f.temp.path() + QStringLiteral("/data/FIRMA28");
    EXPECT_EQ(transfer_stock_year(f.db, missing).refusal, QStringLiteral("Účetnictví dosud nebylo převedeno."));
}
