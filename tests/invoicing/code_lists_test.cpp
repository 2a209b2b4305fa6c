#include "invoicing/core/code_lists/chart_filter.h"
#include "invoicing/core/code_lists/invoicing_code_lists.h"
#include "ledger/core/code_lists/calculation_units.h"
#include "ledger/core/entry/code_list_lookups.h"
#include "ledger/core/ledger_session.h"
#include "support/firm_fixture.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::invoicing;

namespace {

QVariantHash chart_row(int su, int au, std::initializer_list<int> centres, int from, int to, const char* name) {
    QVariantHash row{{"Su", su}, {"Au", au}, {"Nazev", QString::fromUtf8(name)}, {"Stod", from}, {"Stdo", to}};
    int slot = 1;
    for (int c : centres) row.insert(QStringLiteral("St%1").arg(slot++), c);
    for (; slot <= 10; ++slot) row.insert(QStringLiteral("St%1").arg(slot), -1);
    return row;
}

} // namespace

TEST(InvoicingCodeLists, LinesOfTheLedgerTablesAndTheirLookups) {
    test::TempFolder temp;
    const test::FirmFixture firm = test::make_ledger_firm(temp);
    ledger::LedgerSession session;
    session.db = std::make_unique<store::Database>(firm.ledgerFolder());
    store::Database& db = session.database();
    // Written out of order: the list follows By_Ucet, and the first of two equal keys wins.
    db.insert("Osnova", chart_row(604, 0, {0}, -1, -1, "Tržby za zboží"));
    db.insert("Osnova", chart_row(311, 0, {5}, 20, 29, "Odběratelé"));
    db.insert("Osnova", chart_row(311, 0, {0}, -1, -1, "Druhý řádek"));
    db.insert("Osnova", chart_row(518, 0, {1, 2}, 7, -1, "Služby"));
    db.insert("Texty", {{"Ucty", "311"}, {"Text", "Pohledávka"}});
    db.insert("Texty", {{"Ucty", "3110000000006040000000"}, {"Text", "Prodej zboží"}});
    ledger::ensure_calculation_units_table(db);
    for (int number : {1234, 0, 999999, 42}) db.insert("Kalk_jed", {{"Cislo", number}, {"Text", "x"}});

    load_code_lists(session);
    ASSERT_EQ(session.chartLines.size(), 4);
    EXPECT_EQ(session.chartLines[0], "31100005" + QString(18, '.') + "2029Odběratelé");
    EXPECT_EQ(session.chartLines[3].left(6), "604000");
    EXPECT_EQ(session.calculationUnitLines, (QStringList{"000042", "001234"}));

    const QStringList& chart = session.chartLines;
    for (const char* centre : {"5", "20", "25", "29", "05"})
        EXPECT_EQ(ledger::check_account(chart, "311", "", centre), ledger::Lookup::Ok) << centre;
    for (const char* centre : {"", "0", "6", "30"})
        EXPECT_EQ(ledger::check_account(chart, "311", "0", centre), ledger::Lookup::CentreRefused) << centre;
    EXPECT_EQ(ledger::check_account(chart, "604", "", ""), ledger::Lookup::Ok);  // blank counts as 0, listed as 00
    EXPECT_EQ(ledger::check_account(chart, "518", "", "7"), ledger::Lookup::CentreRefused);  // one bound only
    EXPECT_EQ(ledger::check_account(chart, "604", "1", ""), ledger::Lookup::Missing);  // exact analytic account
    EXPECT_EQ(ledger::account_label(chart, "311", "000"), "311/000: Odběratelé");

    EXPECT_EQ(session.textLines[0], "311" + QString(19, '*') + "Pohledávka");
    // An exact pattern wins over an earlier one with "*".
    EXPECT_EQ(ledger::prefilled_text(session.textLines, "3110000000006040000000"), "Prodej zboží");
    EXPECT_EQ(ledger::prefilled_text(session.textLines, "3110000000006050000000"), "Pohledávka");
    EXPECT_EQ(ledger::prefilled_text(session.textLines, "5180000000006040000000"), "");

    for (const char* unit : {"1234", "001234", "42"})
        EXPECT_TRUE(calculation_unit_listed(session.calculationUnitLines, unit)) << unit;
    for (const char* unit : {"0001234", "999999", "0", ""})
        EXPECT_FALSE(calculation_unit_listed(session.calculationUnitLines, unit)) << unit;
}

TEST(InvoicingCodeLists, ChartFilterTakesTheAccountDigitsAndAPartOfTheName) {
    test::TempFolder temp;
    const test::FirmFixture firm = test::make_ledger_firm(temp);
    store::Database db(firm.ledgerFolder());
    db.insert("Osnova", chart_row(501, 0, {0}, -1, -1, "Spotřeba materiálu"));
    db.insert("Osnova", chart_row(518, 0, {0}, -1, -1, "Ostatní služby - BANKA"));
    db.insert("Osnova", chart_row(568, 0, {0}, -1, -1, "Ostatní finanční náklady, bankovní poplatky"));
    db.insert("Osnova", chart_row(221, 0, {0}, -1, -1, "Bankovní účty"));
    db.insert("Osnova", chart_row(510, 0, {0}, -1, -1, "100% sleva"));
    const auto accounts = [&](const char* digits, const char* name) {
        const ChartFilter f = ChartFilter::of(digits, QString::fromUtf8(name));
        QList<int> found;
        store::Query q = db.query(f.sql(), f.parameters());
        while (q.next()) found << q.value("Su").toInt();
        return found;
    };
    EXPECT_EQ(accounts("5", "ban"), (QList<int>{518, 568}));
    EXPECT_EQ(accounts("51", ""), (QList<int>{510, 518}));
    EXPECT_EQ(accounts("", "BANK"), (QList<int>{221, 518, 568}));
    EXPECT_EQ(accounts("", "%"), (QList<int>{510}));  // typed as it is, not a wildcard
    EXPECT_EQ(accounts("", "").size(), 5);
}
