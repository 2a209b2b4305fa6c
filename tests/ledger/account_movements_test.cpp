#include "books_fixture.h"

#include "ledger/core/outputs/account_movements.h"
#include "platform/report/report_document.h"
#include "platform/report/report_template.h"
#include "support/checkout_paths.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::ledger;

namespace {

struct AccountMovements : ::testing::Test, test::BooksFixture {
    static MovementRequest request(int su, int au, const char* from, const char* to) {
        MovementRequest r;
        r.year = 2026;
        r.su = su;
        r.au = au;
        r.month_from = QString::fromLatin1(from);
        r.month_to = QString::fromLatin1(to);
        return r;
    }
    // The dataset's rows, the named columns joined by spaces ("-" for blank).
    static QStringList rows(const report::DataSources& s, const QString& dataset, const QStringList& columns) {
        auto data = s.dataset(dataset);
        QStringList out;
        for (bool more = data->first(); more; more = data->next()) {
            QStringList cells;
            for (const QString& c : columns) {
                const QVariant v = data->value(data->field_index(c));
                cells << (v.isNull() ? QStringLiteral("-") : v.toString());
            }
            out << cells.join(' ');
        }
        return out;
    }
};

} // namespace

TEST_F(AccountMovements, AccountsWithPostingsOfTheYearsMonths) {
    QStringList found;
    for (const MovementAccount& a : movement_accounts(db(), 2026))
        found << QStringLiteral("%1/%2 %3 %4 %5").arg(a.su).arg(a.au).arg(a.md).arg(a.dal).arg(a.nazev);
    // 411 has opening balances only.
    EXPECT_EQ(found, (QStringList{"0/0 5 0 ", "211/0 1399.1 200 Pokladna", "211/1 50 0 Pokladna valutová",
                                  "321/0 0 363 Dodavatelé", "343/0 63 100 DPH", "501/0 500 0 Spotřeba materiálu",
                                  "602/0 0 350.1 Tržby za služby"}));
}

TEST_F(AccountMovements, MovementsOfTheMonthsWithOrWithoutOpeningStates) {
    MovementRequest r = request(211, 0, "2", "4");
    const QStringList columns{"Mesic_zuctovani", "Doklad"};
    EXPECT_EQ(rows(movement_sources(db(), r), "Pohyby na uctu", columns), (QStringList{"2 20", "3 31", "4 40"}));
    r = request(501, 0, "3", "3");
    r.with_opening = true;
    EXPECT_EQ(rows(movement_sources(db(), r), "Pohyby na uctu", columns), (QStringList{"12 2"}));  // the year before
    r = request(211, 0, "3", "3");
    r.with_opening = true;
    const report::DataSources s = movement_sources(db(), r);
    EXPECT_EQ(rows(s, "Pohyby na uctu", columns), (QStringList{"0 1", "3 31"}));
    EXPECT_EQ(s.variable("filtr").toString(), QStringLiteral("Měsíc 3 - 3"));
    EXPECT_EQ(s.variable("vcetne_poc_stavu").toString(), QStringLiteral("Včetně počátečních stavů (měsíc 0)"));
}

TEST_F(AccountMovements, MonthlyTurnoversWithBalancesBeforeAndAfter) {
    const QStringList columns{"mesic_zuctovani", "pocatek", "obrat_md", "obrat_dal", "zustatek"};
    EXPECT_EQ(rows(turnover_sources(db(), request(211, 0, "1", "12")), "Obraty na uctu", columns),
              (QStringList{"1 1000 0 200 800", "2 800 300.1 0 1100.1", "3 1100.1 100 0 1200.1", "4 1200.1 999 0 2199.1"}));
    // Credits alone still make a balance.
    EXPECT_EQ(rows(turnover_sources(db(), request(321, 0, "1", "12")), "Obraty na uctu", columns),
              (QStringList{"2 -500 0 363 -863"}));
    // No row before the month: the balance is blank, not 0.
    EXPECT_EQ(rows(turnover_sources(db(), request(602, 0, "2", "3")), "Obraty na uctu", columns),
              (QStringList{"2 - 0 300.1 -300.1", "3 -300.1 0 50 -350.1"}));

    EXPECT_EQ(turnover_months_fault("0", "12"), QStringLiteral("Měsíc od musí být větší než 0."));
    EXPECT_EQ(turnover_months_fault("5", "3"), QStringLiteral("Měsíc od musí být menší než Měsíc do."));
    EXPECT_TRUE(turnover_months_fault("00", "3").isEmpty());
}

TEST_F(AccountMovements, TemplatesPrintTheirDatasets) {
    const auto sum_texts = [](const QString& name, const report::DataSources& sources) {
        report::ReportDocument doc(
            report::load_template(report::template_file(morvel::test::shipped_data(QStringLiteral("sablony")), name)), sources);
        doc.run_to_end();
        QStringList out;
        for (const auto& inst : doc.instances())
            if (doc.report().bands[size_t(inst.band)].kind == report::BandKind::Summary)
                for (int i = 0; i < int(inst.items.size()); ++i) out << doc.item_text(inst, i);
        return out;
    };
    EXPECT_TRUE(sum_texts(movements_template, movement_sources(db(), request(211, 0, "1", "12"))).contains("1 399,10"));
    EXPECT_TRUE(sum_texts(turnovers_template, turnover_sources(db(), request(211, 0, "1", "12"))).contains("200,00"));
}
