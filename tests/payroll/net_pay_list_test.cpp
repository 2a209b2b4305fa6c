#include "payroll/core/control/payroll_settings_record.h"
#include "payroll/core/control/statutory_parameters.h"
#include "payroll/core/item_statistics/net_pay_list.h"
#include "payroll/core/tables/payroll_tables.h"
#include "ledger/core/firm/firm_setup.h"
#include "platform/store/database.h"
#include "printed_text.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::payroll;
using morvel::test::printed_has;

namespace {

struct NetPayFixture {
    NetPayFixture() {
        for (int m : {1, 2}) payroll.createTable(month_table_layout(QStringLiteral("Listin"), m));
        payroll.createTable(payroll_table(QStringLiteral("Os_karty")).layout());
        settings.module_columns[PayrollSettingsRecord::module_first_slot(10)] = 20;
        settings.module_columns[PayrollSettingsRecord::module_last_slot(10)] = 30;
        statutory.sickness_compensation_column = 8;
    }
    void row(int month, int employee, int module, int column, double value) {
        payroll.insert(QStringLiteral("Listin%1").arg(month, 2, 10, QLatin1Char('0')),
                       {{"Mesic", month}, {"Cislo_pracovnika", employee}, {"Prijmeni", "Nováková"}, {"Jmeno", "Jana"},
                        {"Modul", module}, {"Sloupec", column}, {"Hodnota", value}});
    }
    NetPays pays(NetPayReport kind, int refund_column) {
        const StatisticsSelection all = StatisticsSelection::parse({});
        return net_pays(net_pay_rows(payroll, all, kind, refund_column), kind, refund_column, settings, statutory);
    }
    test::TempFolder temp;
    store::Database payroll{temp.mkdir(QStringLiteral("Mzdy"))};
    PayrollSettingsRecord settings;
    StatutoryParameters statutory;
};

} // namespace

TEST(NetPayList, NetWageBenefitsAndRefundOfEachEmployeeOverTheMonths) {
    struct Case {
        const char* what;
        int module, column;
        double value;
        int refund_column;
        double net, benefits, refund;  // of the list
        double confirmation_benefits;
    };
    // Employee 1 earns 30 000 in January and February with 4 000 of insurance and 3 000 of tax.
    const Case cases[] = {
        {"no refund column", 12, 25, 300, -1, 46000, 0, 0, 0},
        {"refund in a deduction column", 12, 25, 300, 25, 46000, 0, -300, 0},
        {"refund outside the deductions", 12, 40, 300, 40, 46000, 0, 300, 0},
        {"a tax bonus is not subtracted", 9, 3, -500, -1, 46000, 0, 0, 0},
        {"a positive tax is", 9, 3, 1200, -1, 44800, 0, 0, 0},
        {"the second pillar is", 90, 3, 200, -1, 45800, 0, 0, 0},
        {"sickness benefit", 4, 6, 1500, -1, 46000, 1500, 0, 1500},
        {"wage compensation counts in the list only", 5, 8, 900, -1, 46000, 900, 0, 0},
        {"another benefit column does not count", 5, 9, 900, -1, 46000, 0, 0, 0},
    };
    for (const Case& c : cases) {
        NetPayFixture f;
        for (int m : {1, 2}) {
            f.row(m, 1, 2, 1, 30000);
            f.row(m, 1, 7, 2, 2000);
            f.row(m, 1, 8, 2, 2000);
            f.row(m, 1, 9, 3, 3000);
        }
        f.row(2, 1, c.module, c.column, c.value);
        const NetPays list = f.pays(NetPayReport::List, c.refund_column);
        ASSERT_EQ(list.lines.size(), 1u) << c.what;
        EXPECT_DOUBLE_EQ(list.lines[0].net, c.net) << c.what;
        EXPECT_DOUBLE_EQ(list.lines[0].benefits, c.benefits) << c.what;
        EXPECT_DOUBLE_EQ(list.lines[0].refund, c.refund) << c.what;
        EXPECT_DOUBLE_EQ(list.net + list.benefits + list.refund, c.net + c.benefits + c.refund) << c.what;
        const NetPays confirmation = f.pays(NetPayReport::Confirmation, c.refund_column);
        EXPECT_DOUBLE_EQ(confirmation.lines[0].benefits, c.confirmation_benefits) << c.what;
    }
}

TEST(NetPayList, PrintsLinesTotalsAndAPagePerConfirmation) {
    NetPayFixture f;
    f.row(1, 1, 2, 1, 31234.5);
    f.row(1, 1, 8, 2, 1406);
    f.row(1, 2, 2, 1, 0);  // gross 0 and nothing else: no line, no page
    f.row(1, 3, 2, 1, 1000);
    f.row(1, 3, 12, 40, 250);
    f.payroll.insert(QStringLiteral("Os_karty"), {{"Cislo", 1}, {"Prijmeni", "Nováková"}, {"Jmeno", "Jana"}, {"Titul", "Ing."},
                                                  {"Ulice", "Polní 3"}, {"PSC", "500 02"}, {"Bydliste", "Hradec Králové"},
                                                  {"rc", "855101/1234"}, {"pomer_od", "2019-03-01"}});
    const QHash<int, StatisticsCard> cards = cards_by_number(read_statistics_cards(f.payroll));
    StatisticsSelectionTexts typed;
    typed.month_from = typed.month_to = QStringLiteral("1");
    const StatisticsSelection january = StatisticsSelection::parse(typed);
    ledger::FirmSetup firm{QStringLiteral("Agro Lhota a.s."), QStringLiteral("Lhota 1"), QStringLiteral("500 03 Lhota"),
                           QStringLiteral("12345678"), {}};

    const NetPays list = f.pays(NetPayReport::List, 40);
    ASSERT_EQ(list.lines.size(), 2u);
    const QString printed = test::printed_text(f.temp, net_pay_list_report(),
                                               net_pay_list_sources(list, cards, january, QStringLiteral("40"), firm, 2026));
    EXPECT_TRUE(printed_has(printed, QStringLiteral("ČISTÁ  MZDA   - 1 / 2026")));
    EXPECT_TRUE(printed_has(printed, QStringLiteral("BEZ  OMEZENÍ")));
    EXPECT_TRUE(printed_has(printed, QStringLiteral("( sl. 40 )")));
    EXPECT_TRUE(printed_has(printed, QStringLiteral("29 828,50"))); // 31 234,50 - 1 406
    EXPECT_TRUE(printed_has(printed, QStringLiteral("1.3.2019")));
    EXPECT_TRUE(printed_has(printed, QStringLiteral("31 078,50")));  // the grand total with the refund of 250
    EXPECT_TRUE(printed_has(printed, QStringLiteral("<<<  konec tisku  >>>")));
    const QString blank_refund = test::printed_text(f.temp, net_pay_list_report(),
                                                    net_pay_list_sources(f.pays(NetPayReport::List, -1), cards, january,
                                                                         QString(), firm, 2026));
    EXPECT_TRUE(printed_has(blank_refund, QStringLiteral("nezadáno")));

    const QString confirmations = test::printed_text(
        f.temp, net_pay_confirmation_report(),
        net_pay_confirmation_sources(f.pays(NetPayReport::Confirmation, 40), cards, january, firm, 2026));
    EXPECT_EQ(confirmations.simplified().count(QStringLiteral("POTVRZENÍ O ČISTÉ MZDĚ")), 2);
    EXPECT_EQ(confirmations.count(QLatin1Char('\f')), 2);  // a page each
    EXPECT_TRUE(printed_has(confirmations, QStringLiteral("Nováková Jana,  Ing.")));
    EXPECT_TRUE(printed_has(confirmations, QStringLiteral("855101/1234")));
    EXPECT_TRUE(printed_has(confirmations, QStringLiteral("Neznámý pracovník")));  // number 3 has no card
    EXPECT_TRUE(printed_has(confirmations, QStringLiteral("za období  leden 2026")));
    EXPECT_TRUE(printed_has(confirmations, QStringLiteral("IČO: 12345678")));
}
