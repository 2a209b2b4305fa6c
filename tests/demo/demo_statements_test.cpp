#include "demo/demo_firm.h"
#include "ledger/core/statements/business_statements.h"
#include "ledger/core/statements/cash_flow.h"
#include "platform/store/database.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

using namespace morvel;

namespace {

double netto(const QList<ledger::StatementFigure>& figures, const char* section, int line) {
    for (const ledger::StatementFigure& f : figures)
        if (f.row.section == QLatin1String(section) && f.row.line == line) return f.netto;
    ADD_FAILURE() << "no row " << section << line;
    return 0;
}

} // namespace

TEST(DemoStatements, BalanceSheetBalancesAndItsResultIsTheProfitAndLossResult) {
    test::TempFolder temp;
    temp.write("root/Morvel.ini", "[data]\nroot=" + temp.file("root/data").toUtf8() + "\n");
    ASSERT_EQ(demo::zaloz_demo(temp.file("root")), QString());
    store::Database db(temp.file("root/data") + '/' + demo::demo_firm_folder() + "/Ucet");
    ASSERT_TRUE(db.tableExists("VykazyH"));
    const int year = 2000 + demo::demo_firm_folder().right(2).toInt();

    for (const int month : {1, 6, 12}) {
        SCOPED_TRACE(month);
        const QList<ledger::StatementFigure> f = ledger::compute_business_statements(db, {year, month, false, {}});
        const double classes_5_6 =
            db.scalar("SELECT COALESCE(SUM(Kcs_MD), 0) - COALESCE(SUM(Kcs_Dal), 0) FROM Uctovano WHERE Su >= 500 "
                      "AND Su < 700 AND (Mesic_zuctovani = 0 OR Rok_zuctovani < ? OR (Mesic_zuctovani <= ? AND "
                      "Rok_zuctovani = ?))",
                      {year, month, year})
                .toDouble();
        EXPECT_NEAR(netto(f, "A", 1), netto(f, "P", 78), 0.005);  // assets = liabilities
        EXPECT_NEAR(netto(f, "Z", 55), -classes_5_6, 0.005);       // result of the profit and loss
        EXPECT_NEAR(netto(f, "P", 98), netto(f, "Z", 55), 0.005);  // the balance sheet's result
        EXPECT_GT(netto(f, "A", 1), 0);
        EXPECT_NE(classes_5_6, 0.0);  // the demonstration year has costs and revenues
    }
}

TEST(DemoStatements, CashFlowFromTheServiceProgramsRowsStartsAndEndsAtTheLedgersCash) {
    test::TempFolder temp;
    temp.write("root/Morvel.ini", "[data]\nroot=" + temp.file("root/data").toUtf8() + "\n");
    ASSERT_EQ(demo::zaloz_demo(temp.file("root")), QString());
    store::Database db(temp.file("root/data") + '/' + demo::demo_firm_folder() + "/Ucet");
    const int year = 2000 + demo::demo_firm_folder().right(2).toInt();
    // Money and its equivalents as the service program's rows 1 and 44 name them, up to a month.
    const auto cash = [&](int month) {
        return db.scalar("SELECT COALESCE(SUM(Kcs_MD), 0) - COALESCE(SUM(Kcs_Dal), 0) FROM Uctovano "
                         "WHERE ((Su BETWEEN 200 AND 229) OR (Su BETWEEN 260 AND 269)) AND "
                         "(Rok_zuctovani < ? OR (Rok_zuctovani = ? AND Mesic_zuctovani <= ?))",
                         {year, year, month})
            .toDouble();
    };
    for (const int month : {6, 12}) {
        SCOPED_TRACE(month);
        const QList<ledger::CashFlowFigure> f = ledger::compute_cash_flow(db, year, month);
        ASSERT_EQ(f.size(), 45);
        EXPECT_NEAR(f[0].value, cash(0), 0.005);        // at the start of the year
        EXPECT_NEAR(f[43].value, cash(month), 0.005);   // at the end of the month
        EXPECT_NE(f[43].value, f[0].value);
        EXPECT_NEAR(f[42].value, f[0].value + f[41].value, 0.005);  // the cash from the changes
        EXPECT_NEAR(f[44].value, f[43].value - f[42].value, 0.005); // and the difference
    }
}
