#include "books_fixture.h"
#include "support/temp_folder.h"
#include "support/workbook_rows.h"

#include "ledger/core/firm/firm_setup.h"
#include "ledger/core/outputs/template_trial_balance_report.h"
#include "platform/report/report_document.h"
#include "platform/report/report_template.h"
#include "support/checkout_paths.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::ledger;

namespace {

struct TemplateTrialBalanceTest : ::testing::Test, test::BooksFixture {
    TemplateTrialBalance run(TemplateTrialBalanceOptions o) {
        o.year = 2026;
        return compute_template_trial_balance(db(), o);
    }
    static QStringList texts(const TemplateTrialBalance& b) {
        QStringList out;
        for (const auto& r : b.rows)
            out << QStringLiteral("%1/%2 %3 %4 %5 %6 %7")
                       .arg(r.su)
                       .arg(r.au)
                       .arg(r.pocatek)
                       .arg(r.obrat_md)
                       .arg(r.obrat_dal)
                       .arg(r.zustatek)
                       .arg(r.nazev);
        return out;
    }
    static report::Report sablona(const QString& name) {
        return report::load_template(report::template_file(morvel::test::shipped_data(QStringLiteral("sablony")), name));
    }
};

} // namespace

TEST_F(TemplateTrialBalanceTest, OpeningTurnoversAndClosingOfEveryChartAccount) {
    const TemplateTrialBalance b = run({});
    EXPECT_EQ(texts(b), (QStringList{"211/0 1000 1399.1 200 2199.1 Pokladna", "211/1 0 50 0 50 Pokladna valutová",
                                     "321/0 -500 0 363 -863 Dodavatelé", "343/0 0 63 100 -37 DPH",
                                     "501/0 500 500 0 1000 Spotřeba materiálu", "602/0 0 0 350.1 -350.1 Tržby za služby"}));
    EXPECT_EQ(b.errors, (QStringList{"Účty, které chybí v účtovém rozvrhu:", "", " SU    AU", "=========", "411   0",
                                     "0   0"}));

    TemplateTrialBalanceOptions o;
    o.month_from = 4;
    o.month_to = 4;
    o.analytic = false;
    o.su_from = 200;
    o.su_to = 299;
    EXPECT_EQ(texts(run(o)), QStringList{"211/0 1250.1 999 0 2249.1 Pokladna"});
    EXPECT_TRUE(run(o).errors.isEmpty());
}

TEST_F(TemplateTrialBalanceTest, ThousandsRoundHalvesAwayAndHideOnTheRoundedValues) {
    for (const auto& [value, expected] : {std::pair{1500.0, 2.0}, {-1500.0, -2.0}, {-1400.0, -1.0}, {499.99, 0.0},
                                          {2500.0, 3.0}, {-0.4, 0.0}})
        EXPECT_EQ(in_thousands(value), expected) << value;
    TemplateTrialBalanceOptions o;
    o.thousands = true;
    EXPECT_EQ(texts(run(o)), (QStringList{"211/0 1 1 0 2 Pokladna", "321/0 -1 0 0 -1 Dodavatelé",
                                          "501/0 1 1 0 1 Spotřeba materiálu"}));
    o.hide = HideZero::Opening;
    EXPECT_EQ(run(o).rows.size(), 3);
    o.hide = HideZero::Never;
    EXPECT_EQ(run(o).rows.size(), 6);
    o.thousands = false;
    o.hide = HideZero::Turnovers;
    db().exec(QStringLiteral("DELETE FROM Uctovano WHERE Su = 343"));
    EXPECT_EQ(run(o).rows.size(), 5);
}

TEST_F(TemplateTrialBalanceTest, WorkbookHoldsNumbersCzechTextsAndThePreviewsTotals) {
    const TemplateTrialBalance b = run({});
    report::Report print = sablona(trial_balance_print_template);
    adjust_trial_balance_template(print, true, false);
    report::ReportDocument preview(print, template_trial_balance_sources(b, {"1", "12", "000", "999"}, 2026,
                                                                         read_firm_setup(db())));
    preview.run_to_end();
    QStringList totals;  // the summary's four sums as printed
    for (const auto& inst : preview.instances())
        if (preview.report().bands[size_t(inst.band)].name == QLatin1String("Celkem"))
            for (int i = 2; i <= 5; ++i) totals << preview.item_text(inst, i);
    EXPECT_EQ(totals, (QStringList{"1 000,00", "2 012,10", "1 013,10", "1 999,00"}));

    test::TempFolder out;
    const QString path = out.path() + QStringLiteral("/") + trial_balance_export_file;
    report::Report exported = sablona(trial_balance_export_template);
    adjust_trial_balance_template(exported, true, false, true);
    export_trial_balance_xlsx(exported, template_trial_balance_data(b), path);
    const QStringList rows = test::workbook_rows(path, 7);
    ASSERT_EQ(rows.size(), 8) << rows.join('\n').toStdString();  // captions, six accounts, the total
    EXPECT_EQ(rows[0], QStringLiteral("str:SU|str:AU|str:Název účtu|str:Počáteční stav|str:Obrat MD|str:Obrat DAL|str:Konečný stav"));
    EXPECT_EQ(rows[2], QStringLiteral("int:211|int:1|str:Pokladna valutová|int:0|int:50|int:0|int:50"));
    EXPECT_EQ(rows[1], QStringLiteral("int:211|int:0|str:Pokladna|int:1000|float:1399.1|int:200|float:2199.1"));
    const QStringList total = rows[7].split('|');
    ASSERT_EQ(total.size(), 7);
    EXPECT_EQ(total[2], QStringLiteral("str:Celkem"));
    // The workbook's totals are the preview's.
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(total[3 + i].section(':', 1).toDouble(),
                         QString(totals[i]).remove(' ').replace(',', '.').toDouble());
}

TEST_F(TemplateTrialBalanceTest, SubtotalsNameTheirSyntheticAccountWithThreeDigits) {
    TemplateTrialBalance b;
    for (int su : {81, 211, 211}) b.rows.push_back({su, 0, 10, 0, 0, 10, QStringLiteral("Účet")});
    report::Report print = sablona(trial_balance_print_template);
    adjust_trial_balance_template(print, true, false);
    report::ReportDocument preview(print, template_trial_balance_sources(b, {"1", "12", "000", "999"}, 2026,
                                                                         read_firm_setup(db())));
    preview.run_to_end();
    QStringList subtotals;
    for (const auto& inst : preview.instances())
        if (preview.report().bands[size_t(inst.band)].name == QLatin1String("GroupFooter1"))
            subtotals << preview.item_text(inst, 0);
    EXPECT_EQ(subtotals, (QStringList{"Celkem SU 081", "Celkem SU 211"}));
}
