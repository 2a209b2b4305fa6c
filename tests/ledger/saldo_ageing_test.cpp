#include "ledger/core/saldo/ageing.h"
#include "ledger/core/saldo/ageing_print.h"
#include "platform/store/database.h"
#include "saldo_fixture.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::ledger;
using morvel::test::SaldoFixture;

namespace {

QString item_text(const AgeingItem& i) {
    return QStringLiteral("%1 %2/%3 b%4 %5 d%6").arg(i.received ? "P" : "V").arg(i.partner).arg(i.cfa).arg(i.band)
        .arg(i.remaining).arg(i.days);
}

} // namespace

TEST(SaldoAgeing, BandsAndDaysAtTheEdgesOfTheProcessingMonth) {
    // Processing month 7/2002: the days count to 31.7.2002, the band by calendar months only.
    const struct {
        const char* due;
        int band, days;
    } cases[] = {{nullptr, 1, 0},          // no due date
                 {"2002-08-01", 1, 0},     // due next month
                 {"2002-07-31", 2, 0},     // due on the month's last day
                 {"2002-07-30", 2, 1},
                 {"2002-07-01", 2, 30},
                 {"2002-06-30", 3, 31},    // a month back by one day
                 {"2002-05-31", 4, 61},
                 {"2002-04-01", 5, 121},
                 {"2002-01-31", 6, 181},
                 {"2001-08-31", 6, 334},
                 {"2001-07-31", 7, 365},   // a year
                 {"2000-07-31", 9, 730},
                 {"1999-08-31", 10, 1065},
                 {"1999-07-31", 11, 1096},
                 {"1960-01-01", 11, 15552}};  // more days than 16 bits hold
    test::LedgerJournalFixture f;
    LedgerControlRecord control;
    control.customer_vat_accounts[0] = 311;
    int cfa = 0;
    for (const auto& c : cases) {
        QVariantHash more{{"Dod_odb", 1}, {"Cfa", ++cfa}};
        if (c.due) more.insert("Datum_splatnosti", QDate::fromString(c.due, Qt::ISODate));
        f.add({7, 2002, 1, 311, 0, 100.0, {}, more});
    }
    const auto items = ageing_items(f.db(), control, 7, 2002, {});
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), std::size(cases));
    for (int i = 0; i < items->size(); ++i) {
        const char* due = cases[i].due ? cases[i].due : "none";
        EXPECT_EQ((*items)[i].band, cases[i].band) << due;
        EXPECT_EQ((*items)[i].days, cases[i].days) << due;
    }
    EXPECT_EQ(band_list_caption(2), "po lhůtě do 1 měsíce:        ");
    EXPECT_EQ(band_list_caption(11).size(), 29);
    EXPECT_EQ(band_print_caption(2), "po lhůtě do 1 měsíc");
    EXPECT_EQ(band_print_caption(12), "???");
}

TEST(SaldoAgeing, UnsettledInvoicesAtTheMonthEndGoThroughTheWorkTableIntoBandsAndThePrint) {
    SaldoFixture f;
    const auto items = ageing_items(f.db(), f.control, 3, 2026, {});
    ASSERT_TRUE(items);
    QStringList found;
    for (const AgeingItem& i : *items) found << item_text(i);
    found.sort();
    // Rows up to March: 103 is paid only in April; 101 is settled; 301 of 2025 fell due 20.12.2025;
    // 102 received has only a payment-side row and no due date; 702 is overpaid.
    EXPECT_EQ(found, QStringList({"P 5/102 b1 700 d0", "P 5/301 b5 150 d101", "V 0/401 b3 80 d34", "V 5/102 b2 300 d30",
                                  "V 5/103 b1 300 d0", "V 5/104 b3 150 d44", "V 5/601 b2 100 d28",
                                  "V 7/201 b3 600 d39", "V 8/701 b2 100 d27", "V 8/702 b2 -100 d27",
                                  "V 9/501 b2 100 d29"}));

    auto table = write_ageing_table(f.db(), *items);
    EXPECT_EQ(f.work_tables("SS"), QStringList({table->name()}));
    const auto t = ageing_totals(f.db(), table->name());
    ASSERT_TRUE(t);
    EXPECT_EQ(t->count[0][1], 5);
    EXPECT_DOUBLE_EQ(t->sum[0][1], 500);
    EXPECT_EQ(t->count[1][0], 1);
    EXPECT_EQ(t->count[1][4], 1);
    EXPECT_TRUE(ageing_line_marked(ageing_list_line(2, 5, 500)));
    EXPECT_EQ(ageing_list_line(2, 5, 500), "po lhůtě do 1 měsíce:            5         500,00 ANO");
    // A band whose invoices net to nothing starts unmarked; the user may mark it.
    const QString nothing = ageing_list_line(4, 2, 0.0004);
    EXPECT_FALSE(ageing_line_marked(nothing));
    EXPECT_TRUE(ageing_line_marked(toggle_ageing_mark(nothing)));
    EXPECT_EQ(toggle_ageing_mark(toggle_ageing_mark(nothing)), nothing);

    AgeingMarks marks{};
    marks[0][2] = true;  // issued, one month overdue
    marks[1][0] = true;  // received, not yet due
    const QList<AgeingItem> marked = marked_ageing_items(f.db(), table->name(), marks);
    QStringList printed;
    const SaldoPrintLines lines = ageing_print_lines(marked);
    for (int i = 0; i < lines.size(); ++i)
        printed << QStringList{lines.cell(i, "popis").toString(), lines.cell(i, "cfa").toString(),
                               lines.cell(i, "splatnost").toString(), lines.cell(i, "zbyva").toString(),
                               lines.cell(i, "dny").toString()}
                       .join('|');
    EXPECT_EQ(printed, QStringList({"FAKTURY VYSTAVENÉ||||", "po lhůtě nad 1 do 2 měsíců||||",
                                    "|104|15.2.2026|150,00|44", "|201|20.2.2026|600,00|39", "|401|25.2.2026|80,00|34",
                                    "skupina \"po lhůtě nad 1 do 2 měsíců\" celkem:|||830,00|",
                                    "FAKTURY VYSTAVENÉ CELKEM:|||830,00|", "FAKTURY PŘIJATÉ||||",
                                    "splatnost neprošla||||", "|102|..|700,00|..",
                                    "skupina \"splatnost neprošla\" celkem:|||700,00|",
                                    "FAKTURY PŘIJATÉ CELKEM:|||700,00|"}))
        << printed.join('\n').toStdString();
    table.reset();
    EXPECT_TRUE(f.work_tables("SS").isEmpty());

    // The excluded account's rows all go, payments too; later months never count.
    EXPECT_EQ(ageing_items(f.db(), f.control, 3, 2026, {311})->size(), 2);
    EXPECT_EQ(ageing_items(f.db(), f.control, 1, 2026, {})->size(), 5);
}
