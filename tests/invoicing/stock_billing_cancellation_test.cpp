#include "invoicing/core/stock_billing/stock_billing_cancellation.h"
#include "platform/store/database.h"
#include "platform/store/query.h"
#include "stock/core/tables/stock_tables.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::invoicing;

namespace {

// March movements billed under 0, 1, 100, 99.9995 (a floating remnant of 100), 200 and
// 999999999999, and an April one under 100.
struct BilledStore {
    test::TempFolder temp;
    store::Database db{temp.path()};

    BilledStore() {
        stock::create_missing_stock_tables(db);
        for (double number : {0.0, 1.0, 100.0, 99.9995, 200.0, 999999999999.0}) add(3, number);
        add(4, 100);
    }
    void add(int month, double number) {
        db.insert(stock::movements_table, {{"ucetni_obdobi", month}, {"pohyb", 60}, {"cis_fa", number}});
    }
    QList<double> numbers() {
        QList<double> out;
        store::Query q = db.query("SELECT cis_fa FROM Pohyby ORDER BY Pocitadlo");
        while (q.next()) out << q.value(0).toDouble();
        return out;
    }
};

} // namespace

TEST(StockBillingCancellation, ReleasesTheMonthsMovementsWithinTheNumbers) {
    const struct {
        const char *from, *to;
        int released;
        QList<double> after;
    } cases[] = {
        {"", "", 5, {0, 0, 0, 0, 0, 0, 100}},
        {"100", "100", 2, {0, 1, 0, 0, 200, 999999999999.0, 100}},
        {"101", "199", 0, {0, 1, 100, 99.9995, 200, 999999999999.0, 100}},
        {"0", "1", 1, {0, 0, 100, 99.9995, 200, 999999999999.0, 100}},
        {"150", "", 2, {0, 1, 100, 99.9995, 0, 0, 100}},
    };
    for (const auto& c : cases) {
        BilledStore s;
        EXPECT_EQ(cancel_stock_billing(s.db, {3, c.from, c.to}), c.released) << c.from << "-" << c.to;
        EXPECT_EQ(s.numbers(), c.after) << c.from << "-" << c.to;
    }
}

TEST(StockBillingCancellation, CountsInTheirCzechForm) {
    const struct {
        int count;
        const char* text;
    } cases[] = {{0, "Nebyla nalezena žádná položka ke stornování."},
                 {1, "Byla stornována 1 položka."},
                 {3, "Byly stornovány 3 položky."},
                 {5, "Bylo stornováno 5 položek."},
                 {21, "Bylo stornováno 21 položek."}};
    for (const auto& c : cases) EXPECT_EQ(cancelled_items_text(c.count), QString::fromUtf8(c.text));
}
