#include "invoicing/core/stock_billing/stock_billing_selection.h"
#include "platform/store/database.h"
#include "stock/core/control/stock_control_record.h"
#include "stock/core/tables/stock_tables.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::invoicing;

namespace {

// A stock folder whose control record bills movement codes 50-69 of material groups 1-3 and 7.
struct BillingStore {
    test::TempFolder temp;
    store::Database db{temp.path()};
    stock::StockControlRecord control = stock::StockControlRecord::defaults("/");

    BillingStore() {
        stock::create_missing_stock_tables(db);
        control.invoiced_codes = {50, 69};
        control.invoiced_groups = {stock::CodeRange{1, 3}, stock::CodeRange{7, 7}};
    }

    qint64 movement(int customer, int point, int day, const QString& name, int code = 60, int group = 1,
                    double invoice = 0, int month = 3) {
        return db.insert(QStringLiteral("Pohyby"),
                         {{"ucetni_obdobi", month}, {"pohyb", code}, {"mat_sk", group}, {"cis_fa", invoice},
                          {"odberatel", customer}, {"odb_misto", point},
                          {"datum", QVariant::fromValue(DateValue::fromYmd(2026, month, day))}, {"Nazev", name}, {"MJ", "t"},
                          {"mnozstvi", -2.5}, {"prodejni_cena_bez_DPH", 4800.0}, {"procento_DPH", 12.0}});
    }
};

QStringList names_of(const QList<StockBillingLine>& lines) {
    QStringList names;
    for (const StockBillingLine& l : lines) names << l.name;
    return names;
}

} // namespace

TEST(StockBillingSelection, TakesTheMonthsUnbilledIssuesOfTheListedCustomersInInvoiceOrder) {
    BillingStore s;
    s.movement(20, 1, 12, "Kukuřice");
    const qint64 oats = s.movement(10, 2, 5, "oves", 60, 7);
    s.movement(10, 2, 5, "Pšenice");             // after "oves" only when case is ignored
    s.movement(10, 2, 4, "Žito", -55, 2);         // a negative code counts by its absolute value
    s.movement(10, 1, 28, "Ječmen");
    s.movement(10, 1, 5, "Fakturováno", 60, 1, 2026001);  // already on an invoice
    s.movement(10, 1, 5, "Tisícina", 60, 1, 0.0009);      // a rounding remnant is no invoice
    s.movement(10, 1, 5, "Duben", 60, 1, 0, 4);
    s.movement(10, 1, 5, "Příjem", 10);
    s.movement(10, 1, 5, "Kód 70", 70);
    s.movement(10, 1, 5, "Skupina 5", 60, 5);
    s.movement(30, 1, 5, "Jiný odběratel");

    const auto listed = select_stock_billing(s.db, s.control, {3, {20, 10}});
    ASSERT_TRUE(listed);
    EXPECT_EQ(names_of(*listed), (QStringList{"Tisícina", "Ječmen", "Žito", "oves", "Pšenice", "Kukuřice"}));

    const StockBillingLine& line = listed->at(3);
    EXPECT_EQ(line.movement, oats);
    EXPECT_EQ(line.customer, 10);
    EXPECT_EQ(line.delivery_point, 2);
    EXPECT_EQ(line.date.toIsoDate(), "2026-03-05");
    EXPECT_EQ(line.unit, "t");
    EXPECT_EQ(line.quantity, 2.5);
    EXPECT_EQ(line.price, 4800);
    EXPECT_EQ(line.vat_percent, 12);
    EXPECT_EQ(line.group, 7);

    const auto everyone = select_stock_billing(s.db, s.control, {3, {}});
    ASSERT_TRUE(everyone);
    EXPECT_EQ(everyone->size(), 7);
    EXPECT_EQ(everyone->last().name, "Jiný odběratel");

    EXPECT_TRUE(select_stock_billing(s.db, s.control, {2, {}})->isEmpty());
}

TEST(StockBillingSelection, StoppedReadingGivesNoLines) {
    BillingStore s;
    s.movement(10, 1, 5, "Oves");
    s.movement(10, 1, 6, "Ječmen");
    qint64 seen_total = 0;
    const auto listed = select_stock_billing(s.db, s.control, {3, {}}, [&](qint64 done, qint64 total) {
        seen_total = total;
        return done < 1;
    });
    EXPECT_FALSE(listed);
    EXPECT_EQ(seen_total, 2);
}
