/*
 * Connects the buttons of the item statistics window with the reports they run. A handler takes
 * the selection and the options of its page from the window, lets the core functions compute the
 * rows from the payroll database, and passes a report layout, its data sources and a form name to
 * the window's preview. Two handlers open another window with the selection instead. A refused
 * selection or option ends the handler before the database is opened. The order of the checks
 * differs between reports and decides which message the user meets first.
 */
#include "payroll/windows/item_statistics/item_statistics_reports.h"

#include "ledger/core/firm/firm_setup.h"
#include "payroll/core/item_statistics/average_earnings.h"
#include "payroll/core/item_statistics/children_claimed.h"
#include "payroll/core/item_statistics/headcount_report.h"
#include "payroll/core/item_statistics/overtime_report.h"
#include "payroll/core/item_statistics/sickness_benefits_report.h"
#include "payroll/core/item_statistics/health_insurance_breakdown.h"
#include "payroll/core/item_statistics/net_pay_list.h"
#include "payroll/core/item_statistics/registration_sheet_records.h"
#include "payroll/core/payroll_session.h"
#include "payroll/main_window/payroll_main_window.h"
#include "payroll/windows/item_statistics/item_statistics_window.h"
#include "payroll/windows/item_statistics/pay_list_browse_window.h"
#include "payroll/windows/item_statistics/pay_list_extract_window.h"
#include "shared/widgets/task_windows.h"
#include "platform/store/database.h"

#include <QLineEdit>

namespace morvel::payroll {

namespace {

// A digits-only option of a report's page; refused with its message and the focus there.
std::optional<int> page_option(ItemStatisticsWindow& w, const QString& edit, int blank, const QString& message) {
    // statistics_option refuses a value by throwing. The fault is turned here into a message and
    // an empty result, so the caller only has to return. The blank argument is the number that
    // stands for an unfilled field.
    try {
        return statistics_option(w.edit(edit)->text(), blank, edit, message);
    } catch (const StatisticsSelectionFault& fault) {
        payroll_messages().inform(fault.text);
        w.edit(edit)->setFocus();
        return std::nullopt;
    }
}

// The list and the confirmation share the reading and the computing; kind goes into both steps and
// at the end picks the layout, the sources and the form name. The selection is checked before the
// refund column, so a fault in the selection is dealt with first.
void net_pay_report(ItemStatisticsWindow& w, NetPayReport kind) {
    const std::optional<StatisticsSelection> selection = w.checkedSelection();
    if (!selection) return;
    // Digits alone cannot make -1, so it can mark a blank field without clashing with a typed
    // column.
    const std::optional<int> refund = page_option(w, QStringLiteral("Edit30"), -1,
                                                  QStringLiteral("Sloupec, kde je vrácení daně, musí být celé číslo."));
    if (!refund) return;
    const PayrollSession& s = w.session();
    // The connection is a local of the handler and lives until the preview call has returned.
    store::Database payroll(s.payroll_folder);
    // Rows and pays must get the same kind and refund column, since the pays are computed from
    // just these rows.
    const NetPays pays = net_pays(net_pay_rows(payroll, *selection, kind, *refund), kind, *refund, s.settings, s.statutory);
    const QHash<int, StatisticsCard> cards = cards_by_number(read_statistics_cards(payroll));
    // The list also receives Edit30 as typed, so a blank field goes on as blank text and not as
    // -1. The confirmation does without it.
    if (kind == NetPayReport::List)
        w.preview(net_pay_list_report(),
                  net_pay_list_sources(pays, cards, *selection, w.edit(QStringLiteral("Edit30"))->text(), w.firm(), s.year),
                  QStringLiteral("TForm58"));
    else
        w.preview(net_pay_confirmation_report(), net_pay_confirmation_sources(pays, cards, *selection, w.firm(), s.year),
                  QStringLiteral("TForm93"));
}

// The first checked button in this order wins; with none of the three checked the grouping is by
// insurer and then month.
HealthGrouping health_grouping(const ItemStatisticsWindow& w) {
    if (w.isChecked(QStringLiteral("RadioButton12"))) return HealthGrouping::MonthInsurer;
    if (w.isChecked(QStringLiteral("RadioButton13"))) return HealthGrouping::Month;
    if (w.isChecked(QStringLiteral("RadioButton14"))) return HealthGrouping::Employee;
    return HealthGrouping::InsurerMonth;
}

// Unlike the others it does not ask for any pay list first: the question about missing months does.
void run_health_insurance_report(ItemStatisticsWindow& w) {
    const std::optional<StatisticsSelection> selection = w.selection();
    if (!selection) return;
    const std::optional<int> insurer = page_option(w, QStringLiteral("Edit31"), -1,
                                                   QStringLiteral("Číslo zdravotní pojišťovny musí být celé číslo."));
    // The insurer is tested first, so the question about missing months is not put when the number
    // was already refused.
    if (!insurer || !w.missingMonthsAccepted(*selection)) return;
    const PayrollSession& s = w.session();
    store::Database payroll(s.payroll_folder);
    std::vector<HealthInsuranceRow> rows = health_insurance_rows(payroll, *selection, *insurer, s.settings);
    // One grouping serves the sort, the layout and the sources. They must not differ, or the rows
    // would come in an order that does not fit the printed groups.
    const HealthGrouping grouping = health_grouping(w);
    sort_health_rows(rows, grouping, selection->filter.alphabetical);
    w.preview(health_insurance_report(grouping),
              health_insurance_sources(rows, grouping, *selection, w.edit(QStringLiteral("Edit31"))->text(), w.firm(), s.year),
              QStringLiteral("TForm62"));
}

// The field Edit32 is read before the selection, so a fault in it stops the report before anything
// else is asked. It has its own try block because teacher_aspect reads the text here, not the
// statistics_option behind page_option.
void run_headcount_report(ItemStatisticsWindow& w) {
    int teachers = 0;
    try {
        teachers = teacher_aspect(w.edit(QStringLiteral("Edit32"))->text());
    } catch (const StatisticsSelectionFault& fault) {
        payroll_messages().inform(fault.text);
        w.edit(QStringLiteral("Edit32"))->setFocus();
        return;
    }
    const std::optional<StatisticsSelection> selection = w.checkedSelection();
    // The missing months can only be asked about once there is a selection, hence the order of the
    // two conditions.
    if (!selection || !w.missingMonthsAccepted(*selection)) return;
    const PayrollSession& s = w.session();
    store::Database payroll(s.payroll_folder);
    std::vector<HeadcountRow> rows = headcount_rows(payroll, *selection, teachers, s.year);
    sort_headcount_rows(rows, selection->filter.alphabetical);
    // RadioButton21 is asked before RadioButton23, and with neither checked the print is
    // WithFigures. The choice does not affect which rows are read or how they are sorted; it only
    // goes to the sources.
    const HeadcountPrint print = w.isChecked(QStringLiteral("RadioButton21"))   ? HeadcountPrint::Everyone
                                 : w.isChecked(QStringLiteral("RadioButton23")) ? HeadcountPrint::SumsOnly
                                                                                : HeadcountPrint::WithFigures;
    w.preview(headcount_report(), headcount_sources(rows, print, *selection, w.firm(), s.year), QStringLiteral("TForm87"));
}

// Works in two steps on one connection: the rows are read for the selection with the statutory
// values, then joined with the employee cards and the settings into the printed lines.
void run_registration_sheet_report(ItemStatisticsWindow& w) {
    const std::optional<StatisticsSelection> selection = w.checkedSelection();
    if (!selection) return;
    const PayrollSession& s = w.session();
    store::Database payroll(s.payroll_folder);
    const std::vector<RegistrationSheetLine> lines =
        registration_sheet_lines(payroll, registration_sheet_rows(payroll, *selection, s.statutory), *selection,
                                 cards_by_number(read_statistics_cards(payroll)), s.settings, s.year);
    w.preview(registration_sheet_report(), registration_sheet_sources(lines, *selection, w.firm(), s.year),
              QStringLiteral("TForm91"));
}

// No preview and no database here: the browse window gets the session and the selection and works
// from them. Any state other than a checked scTyp2 means browsing by months.
void browse_pay_lists(ItemStatisticsWindow& w) {
    const std::optional<StatisticsSelection> selection = w.checkedSelection();
    if (!selection) return;
    const BrowseMode mode = w.isChecked(QStringLiteral("scTyp2")) ? BrowseMode::Summed : BrowseMode::ByMonths;
    w.windows().get<PayListBrowseWindow>().open(w.session(), *selection, mode);
}

// The computation depends on two switches besides the selection: RadioButton3 on the page and the
// firm's setting on whether the employer pays the benefits.
void run_sickness_benefits_report(ItemStatisticsWindow& w) {
    const std::optional<StatisticsSelection> selection = w.checkedSelection();
    if (!selection) return;
    const PayrollSession& s = w.session();
    store::Database payroll(s.payroll_folder);
    const BenefitsReport report = sickness_benefits(payroll, *selection, w.isChecked(QStringLiteral("RadioButton3")),
                                                    s.settings.employer_pays_sickness_benefits, s.year);
    w.preview(sickness_benefits_report(), sickness_benefits_sources(report, *selection, w.firm(), s.year),
              QStringLiteral("TForm34"));
}

// Serves both overtime and night work; kind chooses the settings tested, the hours counted and the
// sources. The order is pay lists, settings, selection, so a fault in the settings is told before
// the selection is read.
void run_hours_report(ItemStatisticsWindow& w, HoursKind kind) {
    if (!w.payListsFound()) return;
    const PayrollSession& s = w.session();
    // The result holds a message only when the settings do not allow this kind of report; an empty
    // one lets it go on.
    if (const auto fault = hours_settings_fault(s.settings, kind)) {
        payroll_messages().inform(*fault);
        return;
    }
    const std::optional<StatisticsSelection> selection = w.selection();
    if (!selection) return;
    store::Database payroll(s.payroll_folder);
    w.preview(hours_report(),
              hours_sources(hours_of_the_year(payroll, *selection, s.settings, kind), kind, s.settings, *selection, w.firm(), s.year),
              QStringLiteral("TForm73"));
}

// The year goes into the computation as well as into the printed sources.
void run_children_report(ItemStatisticsWindow& w) {
    const std::optional<StatisticsSelection> selection = w.checkedSelection();
    if (!selection) return;
    const PayrollSession& s = w.session();
    store::Database payroll(s.payroll_folder);
    w.preview(children_claimed_report(),
              children_claimed_sources(children_claimed(payroll, *selection, s.year), *selection, w.firm(), s.year),
              QStringLiteral("TForm100"));
}

// Unlike the children's report, the averages are computed from the selection alone; the year is
// passed only to the sources.
void run_average_earnings_report(ItemStatisticsWindow& w) {
    const std::optional<StatisticsSelection> selection = w.checkedSelection();
    if (!selection) return;
    const PayrollSession& s = w.session();
    store::Database payroll(s.payroll_folder);
    w.preview(average_earnings_report(), average_earnings_sources(average_earnings(payroll, *selection), *selection, w.firm(), s.year),
              QStringLiteral("TForm107"));
}

// The extract window takes over from here with the session and the checked selection, so this
// handler previews nothing itself.
void print_pay_lists(ItemStatisticsWindow& w) {
    const std::optional<StatisticsSelection> selection = w.checkedSelection();
    if (!selection) return;
    w.windows().get<PayListExtractWindow>().open(w.session(), *selection);
}

} // namespace

// The texts are the names of the window's buttons and must match them exactly. A registered
// function takes the window alone, so handlers that also need a kind are wrapped in lambdas:
// Button11 and Button12 share run_hours_report, Button9 and Button14 share net_pay_report.
void register_item_statistics_reports() {
    register_statistics_report(QStringLiteral("Button8"), print_pay_lists);
    register_statistics_report(QStringLiteral("Button4"), run_sickness_benefits_report);
    register_statistics_report(QStringLiteral("Button11"), [](ItemStatisticsWindow& w) { run_hours_report(w, HoursKind::Overtime); });
    register_statistics_report(QStringLiteral("Button12"), [](ItemStatisticsWindow& w) { run_hours_report(w, HoursKind::NightWork); });
    register_statistics_report(QStringLiteral("Button15"), run_children_report);
    register_statistics_report(QStringLiteral("Button16"), run_average_earnings_report);
    register_statistics_report(QStringLiteral("Button6"), browse_pay_lists);
    register_statistics_report(QStringLiteral("Button13"), run_registration_sheet_report);
    register_statistics_report(QStringLiteral("Button7"), run_headcount_report);
    register_statistics_report(QStringLiteral("Button10"), run_health_insurance_report);
    register_statistics_report(QStringLiteral("Button9"), [](ItemStatisticsWindow& w) { net_pay_report(w, NetPayReport::List); });
    register_statistics_report(QStringLiteral("Button14"),
                               [](ItemStatisticsWindow& w) { net_pay_report(w, NetPayReport::Confirmation); });
}

} // namespace morvel::payroll
