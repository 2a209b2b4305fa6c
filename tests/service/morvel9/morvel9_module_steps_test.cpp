#include "payroll/core/tables/payroll_tables.h"
#include "platform/firebird/firebird_transaction.h"
#include "platform/store/database.h"
#include "service/core/morvel9/morvel9_export.h"
#include "service/core/morvel9/morvel9_schema.h"
#include "shared/core/table_upgrade/fnespol_table.h"
#include "stock/core/tables/stock_tables.h"
#include "support/firebird_scratch.h"
#include "support/firm_fixture.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::service;

namespace {

struct Labels : ExportProgress {
    QStringList seen;
    void step(const QString& label) override { seen << label; }
};

QList<QVariantList> target_rows(const test::FirebirdScratch& target, const QString& select) {
    firebird::Connection db = firebird::Connection::open(target.settings());
    firebird::Transaction t = db.begin();
    firebird::Statement s = t.prepare(select);
    s.open();
    QList<QVariantList> rows;
    while (s.next()) {
        QVariantList row;
        for (int i = 0; i < s.column_count(); ++i) row << s.value(i);
        rows << row;
    }
    return rows;
}

} // namespace

TEST(Morvel9ModuleSteps, InvoicingLivestockPayrollAndStockRowsByTheirRules) {
    test::TempFolder temp;
    const test::FirmFixture firm(temp, QStringLiteral("AGRO23"));
    store::Database invoicing(firm.moduleFolder("Vuradur"));
    invoicing.createTable(store::TableBuilder("Banka").autoInc("Pocitadlo").text("Banka", 30).text("Ucet", 20)
                              .smallInt("Kod_banky").text("Kod_Statu", 4));
    invoicing.insert("Banka", {{"Banka", "ČSOB"}, {"Ucet", "123456789"}, {"Kod_banky", 800}, {"Kod_Statu", "cz"}});
    invoicing.createTable(table_upgrade::fnespol_table_def());
    for (double discount : {0.15, 150.0, 0.0, 1.0}) invoicing.insert("FNesPol", {{"Text", "Služba"}, {"Sleva", discount}});

    store::Database livestock(firm.moduleFolder("Zodoziv"));
    livestock.createTable(store::TableBuilder("Dod_odb").autoInc("Pocitadlo").number("Dod_odb").text("Nazev", 30));
    livestock.insert("Dod_odb", {{"Dod_odb", 1234.7}, {"Nazev", "Jatka"}});

    store::Database payroll(firm.payrollFolder());
    for (int month : {1, 3}) {
        payroll.createTable(payroll::month_table_layout("Listin", month));
        payroll.insert(payroll::month_table_name("Listin", month), {{"Mesic", month}, {"Cislo_pracovnika", 7}, {"Hodnota", 100.5}});
    }
    payroll.createTable(payroll::month_table_layout("Blok", 2));
    payroll.insert("Blok02", {{"Cislo_pracovnika", 7}, {"dan_abs", 300}});

    store::Database stock(firm.moduleFolder("Zudodo"));
    stock.createTable(stock::cards_table_def());
    stock.insert("cenik", {{"Nomenklatura", "A1"}, {"posl_vydej_datum", QDate(2023, 2, 1)}});
    stock.createTable(stock::posting_rules_table_def());
    stock.insert("Pred_zas", {{"mat_sk", 1}, {"druh_poh", 10}, {"predpis", "501/100,1"}});

    test::FirebirdScratch target;
    create_morvel9_database(target.settings());
    Labels labels;
    run_morvel9_export({firm.firmFolder(), target.settings(),
                        {"scBanky", "scNeskladovePolozky", "scDodOdb", "scBlok", "scHrube", "scListin", "scCenik", "scPredZas"}},
                       labels);
    // Monthly tables: a label per existing month file; no gross wages at all leaves the label at "hrube".
    EXPECT_EQ(labels.seen, (QStringList{"banky", "fnespol", "Dodavatelé a odběratelé", "blok", "Blok02", "hrube",
                                        "Listin", "Listin01", "Listin03", "cenik", "předpis zásob", "HOTOVO"}));

    EXPECT_EQ(target_rows(target, "select banka_kod, stat_kod from banky"), (QList<QVariantList>{{"0800", "CZ"}}));
    const auto items = target_rows(target, "select sleva, typ_slevy from neskladove_polozky order by sleva");
    EXPECT_EQ(items, (QList<QVariantList>{{0.0, 0}, {1.0, 1}, {15.0, 0}, {150.0, 1}}));
    EXPECT_EQ(target_rows(target, "select cislo from dod_odb"), (QList<QVariantList>{{1234}}));
    EXPECT_EQ(target_rows(target, "select mesic, dan_abs from blok"), (QList<QVariantList>{{2, 300}}));
    EXPECT_EQ(target_rows(target, "select count(*) from hrube"), (QList<QVariantList>{{0}}));
    EXPECT_EQ(target_rows(target, "select mesic, hodnota from listin order by mesic"),
              (QList<QVariantList>{{1, 100.5}, {3, 100.5}}));
    const auto card = target_rows(target, "select posl_prijem_datum, posl_vydej_datum from cenik");
    ASSERT_EQ(card.size(), 1);
    EXPECT_TRUE(card[0][0].isNull());
    EXPECT_EQ(card[0][1].toDate(), QDate(2023, 2, 1));
    EXPECT_EQ(target_rows(target, "select su, au, nj from pred_zas"), (QList<QVariantList>{{501, 100, 1}}));
}
