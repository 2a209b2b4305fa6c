#include "window_children.h"
#include "payroll_install.h"
#include "shared/ui_helpers.h"

#include "payroll/core/outputs/cost_centre_summary.h"
#include "payroll/core/tables/payroll_tables.h"
#include "payroll/main_window/payroll_main_window.h"
#include "platform/store/database.h"
#include "support/preview_text.h"
#include "support/temp_folder.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::payroll;
using morvel::test::child;

namespace {

// January: gross-wage entries of 4 000 on 01/010 and 3 000 on 02/020, a standing salary of 2 500
// on 02/020 with 40,5 hours, an evaluation of 500 on 03/030; the pay list's gross total 10 003.
void january(store::Database& db) {
    db.createTable(month_table_layout(QStringLiteral("Hrube"), 1));
    db.createTable(month_table_layout(QStringLiteral("Listin"), 1));
    auto gross = [&](int employee, int module, int centre, int activity, double kc, double worked, double not_worked,
                     double secondary) {
        db.insert(QStringLiteral("Hrube01"), {{"Mesic", 1}, {"Cislo_pracovnika", employee}, {"Modul", module},
                                              {"Stredisko", centre}, {"Vykon", activity}, {"Kc_cel", kc},
                                              {"Hod_od", worked}, {"Hod_neod", not_worked}, {"Hod_vedl", secondary}});
    };
    gross(1, 1, 1, 10, 4000, 8, 2, 1);
    gross(2, 1, 2, 20, 3000, 16, 0, 0);
    gross(2, 1, 3, 30, 0, 0, 0, 0);     // nothing to sum: no row
    gross(2, 2, 5, 50, 90000, 99, 0, 0);  // not a gross-wage entry
    auto pay = [&](int employee, int module, double value, const QString& note) {
        db.insert(QStringLiteral("Listin01"), {{"Mesic", 1}, {"Cislo_pracovnika", employee}, {"Prijmeni", "Žák"},
                                               {"Jmeno", "Jan"}, {"Modul", module}, {"Sloupec", 1}, {"Hodnota", value},
                                               {"Poznamka", note}});
    };
    pay(2, 1, 2500, QStringLiteral("ST PLAT: 02 020     21,00     40,50 *2500*"));
    pay(2, 1, 500, QStringLiteral("OS OH 1: 03 030 výkon                 *500*"));
    pay(1, 2, 4000, QString());
    pay(2, 2, 6003, QString());
}

struct CentreFixture {
    CentreFixture() { january(payroll); }
    CostCentreOptions options() const {
        CostCentreOptions o;
        o.months = {1};
        return o;
    }
    test::TempFolder temp;
    store::Database payroll{temp.mkdir(QStringLiteral("Mzdy"))};
};

double crowns_on(const std::vector<CostCentreRow>& rows, int centre, int activity) {
    double sum = 0;
    for (const CostCentreRow& r : rows)
        if (r.centre == centre && r.activity == activity) sum += r.crowns;
    return sum;
}

} // namespace

TEST(CostCentreSummary, MonthRowsAddUpToThePayListsGrossTotal) {
    CentreFixture f;
    const std::vector<CostCentreRow> rows = cost_centre_month_rows(f.payroll, f.options(), 1);
    ASSERT_EQ(rows.size(), 5u);  // two gross groups, the salary, the evaluation, the balance
    EXPECT_DOUBLE_EQ(rows[0].hours, 11);
    EXPECT_DOUBLE_EQ(rows[2].hours, 40.5);
    EXPECT_DOUBLE_EQ(rows[3].hours, 0);  // an evaluation has no hours
    EXPECT_DOUBLE_EQ(crowns_on(rows, 1, 10), 4003);  // the 3 go to the largest single amount
    EXPECT_DOUBLE_EQ(crowns_on(rows, 2, 20), 5500);
    EXPECT_DOUBLE_EQ(crowns_on(rows, 3, 30), 500);

    const CostCentreSummary s = cost_centre_summary(rows, f.options());
    EXPECT_EQ(s.months[0], 1);
    EXPECT_EQ(s.months[1], 100);
    EXPECT_DOUBLE_EQ(s.crowns[0], 10003);
    EXPECT_DOUBLE_EQ(s.crowns[1], 10003);
    EXPECT_DOUBLE_EQ(s.hours[1], 67.5);

    // Employees from 2 on: the balance goes to 02/020, the largest of what is left.
    CostCentreOptions from_two = f.options();
    OutputFilterTexts t;
    t.from = QStringLiteral("2");
    from_two.filter = OutputFilter::parse(t);
    const std::vector<CostCentreRow> second = cost_centre_month_rows(f.payroll, from_two, 1);
    EXPECT_DOUBLE_EQ(crowns_on(second, 2, 20), 5503);
    EXPECT_DOUBLE_EQ(crowns_on(second, 1, 10), 0);

    // Only the hours worked: no crowns, no balance, no hours not worked.
    CostCentreOptions hours = f.options();
    hours.crowns = hours.hours_not_worked = hours.hours_secondary = false;
    const std::vector<CostCentreRow> worked = cost_centre_month_rows(f.payroll, hours, 1);
    ASSERT_EQ(worked.size(), 3u);
    EXPECT_DOUBLE_EQ(worked[0].hours, 8);
    const CostCentreSummary hs = cost_centre_summary(worked, hours);
    for (const CostCentreLine& l : hs.lines) EXPECT_NE(l.kind, CostCentreLine::Crowns);

    // A pay-list total below the entries gives a negative balance.
    f.payroll.exec(QStringLiteral("UPDATE Listin01 SET Hodnota = 5000 WHERE Modul = 2 AND Cislo_pracovnika = 2"));
    EXPECT_DOUBLE_EQ(crowns_on(cost_centre_month_rows(f.payroll, f.options(), 1), 1, 10), 3000);
}

TEST(CostCentreSummary, GroupsTogetherOrByActivityFirst) {
    CentreFixture f;
    CostCentreOptions together = f.options();
    together.centres_together = together.activities_together = true;
    const CostCentreSummary one = cost_centre_summary(cost_centre_month_rows(f.payroll, together, 1), together);
    // One inner group (hours, crowns, spacer), then the outer group with its heading.
    ASSERT_EQ(one.lines.size(), 7u);
    EXPECT_EQ(one.lines[0].centre, QStringLiteral(".."));
    EXPECT_EQ(one.lines[0].activity, QStringLiteral(".."));
    EXPECT_DOUBLE_EQ(one.lines[1].sums[0], 10003);
    EXPECT_EQ(one.lines[3].caption, QStringLiteral("součet  za  středisko  .. :"));

    CostCentreOptions by_activity = f.options();
    by_activity.activity_first = true;
    const CostCentreSummary a = cost_centre_summary(cost_centre_month_rows(f.payroll, by_activity, 1), by_activity);
    QStringList headings;
    for (const CostCentreLine& l : a.lines)
        if (l.kind == CostCentreLine::Heading) headings << l.caption;
    EXPECT_EQ(headings, (QStringList{"součet  za  výkon  10 :", "součet  za  výkon  20 :", "součet  za  výkon  30 :"}));
}

TEST(CostCentreSummary, RefusesBeforeReading) {
    CentreFixture f;
    CostCentreOptions none = f.options();
    none.months.clear();
    EXPECT_EQ(cost_centre_summary_refusal(f.payroll, none),
              QStringLiteral("Nevybrali jste žádný měsíc pro sumarizaci - nelze pokračovat."));
    CostCentreOptions february = f.options();
    february.months = {1, 2};
    EXPECT_EQ(cost_centre_summary_refusal(f.payroll, february),
              QStringLiteral("Sestavu nelze zpracovat, protože:\n\n- nebyl nalezen soubor \"HRUBE02.DB\"\n"
                             "- nebyl nalezen soubor \"LISTIN02.DB\"\n\nNelze pokračovat"));
    CostCentreOptions nothing = f.options();
    nothing.crowns = nothing.hours_worked = nothing.hours_not_worked = nothing.hours_secondary = false;
    EXPECT_EQ(cost_centre_summary_refusal(f.payroll, nothing),
              QStringLiteral("Nevybrali jste, co sumarizovat - nelze pokračovat."));
    EXPECT_TRUE(cost_centre_summary_refusal(f.payroll, f.options()).isEmpty());
    EXPECT_EQ(cost_centre_paper_width(12), 380);
    EXPECT_EQ(cost_centre_paper_width(4), 210);
    EXPECT_EQ(cost_centre_paper_width(7), 269);
}

TEST(CostCentreSummary, WindowPreviewsTheTickedMonths) {
    test::PayrollInstall install;
    {
        store::Database db(install.firm.payrollFolder());
        january(db);
    }
    PayrollMainWindow window(install.programPath());
    QString refused, pasted, pasted_focus, print;
    test::on_next_modal([&](QWidget* w) {
        install.told.clear();
        child<QPushButton>(w, "Button11")->click();
        refused = install.told.value(0);
        child<QCheckBox>(w, "CheckBox1")->setChecked(true);
        child<QLineEdit>(w, "Edit13")->setText(QStringLiteral("1;"));
        install.told.clear();
        child<QPushButton>(w, "Button11")->click();
        pasted = install.told.value(0);
        pasted_focus = w->focusWidget() ? w->focusWidget()->objectName() : QString();
        child<QPushButton>(w, "Button3")->click();
        print = test::preview_text_of([&] { child<QPushButton>(w, "Button11")->click(); });
        QTest::keyClick(w, Qt::Key_Escape);
    });
    window.runAction(QStringLiteral("acSumarPodleStredisek"));
    EXPECT_EQ(refused, QStringLiteral("Nevybrali jste žádný měsíc pro sumarizaci - nelze pokračovat."));
    EXPECT_FALSE(pasted.isEmpty());
    EXPECT_EQ(pasted_focus, QStringLiteral("Edit13"));
    EXPECT_TRUE(print.contains(QStringLiteral("SUMÁŘ  PODLE  STŘEDISEK  A  VÝKONŮ"))) << print.toStdString();
    EXPECT_TRUE(print.contains(QStringLiteral("tříděno:  středisko - výkon")));
    EXPECT_TRUE(print.contains(QStringLiteral("leden 2026")));
    EXPECT_TRUE(print.contains(QStringLiteral("4 003,00")));
    EXPECT_TRUE(print.contains(QStringLiteral("10 003,00")));
    EXPECT_TRUE(print.contains(QStringLiteral("67,5")));
}
