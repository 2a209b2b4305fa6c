/*
 * Prints control outputs of the hub's month: the minimum health-insurance test, standing salaries,
 * pension contributions, the attendance grid and holiday taken. The first three go through
 * checked_filter, read and compute their rows and end in preview_output, which hides the wait
 * label. The attendance grid takes the hub's filter directly, and the holiday output makes its own
 * check for the pay-list table and goes to a template instead. register_monthly_reviews binds them
 * to the hub's buttons.
 */
#include "ledger/core/firm/firm_setup.h"
#include "payroll/core/netpay/net_pay_run.h"
#include "payroll/core/outputs/attendance_grid.h"
#include "payroll/core/outputs/employee_facts.h"
#include "payroll/core/outputs/holiday_taken.h"
#include "payroll/core/outputs/minimum_health.h"
#include "payroll/core/outputs/pension_contributions.h"
#include "payroll/core/outputs/standing_salaries.h"
#include "payroll/core/payroll_session.h"
#include "payroll/main_window/payroll_main_window.h"
#include "payroll/windows/outputs/hub_print_steps.h"
#include "payroll/windows/outputs/monthly_outputs_prints.h"
#include "payroll/windows/outputs/monthly_outputs_window.h"
#include "platform/store/database.h"
#include "shared/core/dates.h"
#include "shared/widgets/grid_helpers/template_print.h"

#include <QLineEdit>

namespace morvel::payroll {

namespace {

void test_minimum_health(MonthlyOutputsWindow& hub) {
    // An empty result means the filter or the month was refused; checked_filter has not raised the
    // wait label then, so there is nothing to undo.
    const auto filter = checked_filter(hub);
    if (!filter) return;
    PayrollSession& s = hub.session();
    store::Database payroll(s.payroll_folder);
    const auto rows = minimum_health_test(payroll, *filter, hub.month(), s.year, s.statutory.minimum_wage);
    preview_output(hub, minimum_health_report(),
                   minimum_health_sources(rows, hub.month(), firm_of(s), filter->restriction, s.year),
                   QStringLiteral("TForm116"));
}

void print_standing_salaries(MonthlyOutputsWindow& hub) {
    const auto filter = checked_filter(hub);
    if (!filter) return;
    PayrollSession& s = hub.session();
    store::Database payroll(s.payroll_folder);
    // Binds 1 to the placeholder: the salaries are worked out from the rows of Modul 1 alone.
    const auto rows = read_month_rows(payroll, *filter, hub.month(), QStringLiteral(" AND Modul = ?"), {1});
    preview_output(hub, standing_salaries_report(),
                   standing_salaries_sources(standing_salaries(rows, s.settings), hub.month(), firm_of(s),
                                             filter->restriction, s.year),
                   QStringLiteral("TForm54"));
}

// A percentage of page 16: refused when blank.
std::optional<int> percent_field(MonthlyOutputsWindow& hub, const QString& field, const QString& message) {
    QLineEdit* edit = hub.edit(field);
    // Spaces count as blank. The focus goes back to the field so that the clerk can type the
    // missing number at once.
    if (edit->text().trimmed().isEmpty()) {
        payroll_messages().inform(message);
        edit->setFocus();
        return std::nullopt;
    }
    return edit->text().trimmed().toInt();
}

void print_pension_contributions(MonthlyOutputsWindow& hub) {
    // The fields are asked one after the other: with both blank only the Edit41 message appears,
    // and Edit42 is reached on the next try.
    const auto cost = percent_field(hub, QStringLiteral("Edit41"), QStringLiteral("Není zadané procento pro daňové náklady."));
    if (!cost) return;
    const auto taxed = percent_field(hub, QStringLiteral("Edit42"),
                                     QStringLiteral("Není zadané procento pro zdanění penzijního příspěvku."));
    if (!taxed) return;
    // Raises the wait label, so it follows the percentages: their refusals return with the label
    // down.
    const auto filter = checked_filter(hub);
    if (!filter) return;
    PayrollSession& s = hub.session();
    store::Database payroll(s.payroll_folder);
    // The two modules are written into the condition itself, so no value is bound as it is for the
    // standing salaries.
    const auto rows = read_month_rows(payroll, *filter, hub.month(), QStringLiteral(" AND Modul IN (2, 5)"));
    const PensionContributions p =
        pension_contributions(rows, s.settings, *cost, *taxed, pension_fund_names(payroll));
    preview_output(hub, pension_contributions_report(),
                   pension_contributions_sources(p, *cost, *taxed, hub.month(), firm_of(s), filter->restriction, s.year),
                   QStringLiteral("TForm86"));
}

void print_attendance_grid(MonthlyOutputsWindow& hub) {
    hub.showWait(true);
    const std::optional<OutputFilter> filter = hub.filter();
    if (!filter) return;
    PayrollSession& s = hub.session();
    store::Database payroll(s.payroll_folder);
    // The grid is built from the employee facts instead of pay-list rows, and without the month
    // check that checked_filter makes.
    const auto cards = read_employee_facts(payroll, *filter, hub.month());
    preview_output(hub, attendance_grid_report(),
                   attendance_grid_sources(cards, hub.month(), firm_of(s), filter->restriction, s.year),
                   QStringLiteral("TForm94"));
}

void print_holiday_taken(MonthlyOutputsWindow& hub) {
    const std::optional<OutputFilter> filter = hub.filter();
    if (!filter) return;
    PayrollSession& s = hub.session();
    store::Database payroll(s.payroll_folder);
    // Looks for the one table itself, since the month check is not part of the hub.filter() call
    // here; the wait label was not raised, so a plain return is enough.
    if (!payroll.tableExists(pay_list_name(hub.month()))) {
        payroll_messages().inform(QStringLiteral("Pro zadaný měsíc nenalezen soubor s výplatními listinami."));
        return;
    }
    report::DataSources sources;
    sources.add(QStringLiteral("Listin"), holiday_taken(payroll, *filter, hub.month()));
    // set returns the sources, which lets the calls chain. The restriction goes in under two
    // names, filtr and omezeni_slovy.
    sources.set(QStringLiteral("roro"), s.year)
        .set(QStringLiteral("firma"), s.firm)
        .set(QStringLiteral("filtr"), filter->restriction)
        .set(QStringLiteral("omezeni_slovy"), filter->restriction)
        .set(QStringLiteral("mes"), hub.month());
    show_template_print(&hub, QStringLiteral("mz_cerpani_dovolene.fr3"), sources, QStringLiteral("TForm22"));
}

} // namespace

void register_monthly_reviews() {
    register_hub_output(QStringLiteral("Button24"), test_minimum_health);
    register_hub_output(QStringLiteral("Button16"), print_standing_salaries);
    register_hub_output(QStringLiteral("Button19"), print_pension_contributions);
    register_hub_output(QStringLiteral("Button21"), print_attendance_grid);
    register_hub_output(QStringLiteral("Button22"), print_holiday_taken);
}

} // namespace morvel::payroll
