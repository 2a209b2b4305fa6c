#include "payroll/core/item_statistics/headcount_report.h"

#include "payroll/core/netpay/net_pay_run.h"
#include "payroll/core/outputs/output_print_frame.h"
#include "payroll/core/item_statistics/statistics_prints.h"
#include "platform/report/dataset.h"
#include "platform/report/report_builder.h"
#include "platform/store/database.h"
#include "shared/core/amounts.h"
#include "shared/core/dates.h"
#include "shared/core/decimal_rounding.h"
#include "shared/core/text_format.h"

#include <QCollator>
#include <QDate>
#include <QHash>
#include <QLocale>

#include <algorithm>
#include <array>
#include <cmath>

namespace morvel::payroll {

namespace {

bool non_zero(double x) { return !near_zero(x); }

// Days, hours and the taxpayer credit of an employee's month.
struct MonthFigures {
    double days = 0;    // rows 51 and 52
    double hours = 0;   // rows 53, 54 and 55
    double credit = 0;  // row 66
};

using MonthTable = QHash<int, MonthFigures>;

MonthTable read_month_figures(store::Database& payroll, int month) {
    MonthTable table;
    store::Query q = payroll.query(QStringLiteral("SELECT Cislo_pracovnika, Modul, Hodnota FROM %1 WHERE Modul IN "
                                                  "(51, 52, 53, 54, 55, 66) ORDER BY Pocitadlo")
                                       .arg(pay_list_name(month)));
    while (q.next()) {
        MonthFigures& f = table[q.value(0).toInt()];
        const int module = q.value(1).toInt();
        const double value = q.value(2).toDouble();
        if (module == 51 || module == 52) f.days += value;
        else if (module == 66) f.credit = value;
        else f.hours += value;
    }
    return table;
}

int weekdays_of_month(int month, int year) {
    const QDate first(year, month, 1);
    int count = 0;
    for (QDate d = first; d.month() == month; d = d.addDays(1))
        if (d.dayOfWeek() <= 5) ++count;
    return count;
}

double hundredths(double x) { return round_decimal(x, 2, DecimalRounding::HalfEven); }

} // namespace

bool HeadcountRow::has_figures() const {
    return physical != 0 || non_zero(registered) || non_zero(recalculated) || non_zero(from_hours);
}

int teacher_aspect(const QString& typed) {
    const QString text = typed.trimmed();
    if (text.isEmpty())
        throw StatisticsSelectionFault(QStringLiteral("Edit32"),
                                       QStringLiteral("Nezadali jste volitelné hledisko, kde je kódování\n"
                                                      "pro \"učitele\" a \"učitele praktického výcviku\".\n\n"
                                                      "Jste-li neškolské zařízení, zadejte nulu."));
    const QString interval = QStringLiteral("Údaj o volitelném hledisku musí být v intervalu 0 až 10.");
    const int k = statistics_option(text, 0, QStringLiteral("Edit32"), interval);
    if (k > 10) throw StatisticsSelectionFault(QStringLiteral("Edit32"), interval);
    return k;
}

std::vector<HeadcountRow> headcount_rows(store::Database& payroll, const StatisticsSelection& selection,
                                         int teacher_aspect, int year) {
    std::array<MonthTable, 13> months;
    std::array<int, 13> working{};
    for (int m : selection.months()) {
        working[m] = weekdays_of_month(m, year);
        if (payroll.tableExists(pay_list_name(m))) months[m] = read_month_figures(payroll, m);
    }
    const int count = selection.last_month - selection.first_month + 1;
    std::vector<HeadcountRow> rows;
    for (const StatisticsCard& card : read_statistics_cards(payroll)) {
        if (!selection.filter.wants(card.number, card.aspects)) continue;
        HeadcountRow row;
        row.employee = card.number;
        row.surname = card.surname;
        row.first_name = card.first_name;
        row.teacher = teacher_aspect >= 1 && teacher_aspect <= 10 ? card.aspects[teacher_aspect - 1] : 0;
        const double coefficient = row.teacher == 1 ? 1.90476 : 1.6;
        double registered = 0, recalculated = 0, hours = 0, workdays = 0, last_days = 0;
        for (int m : selection.months()) {
            const int calendar = employment_days_in_month(card, m, year, false);
            const int employed_workdays = employment_days_in_month(card, m, year, true);
            const MonthFigures f = calendar > 0 ? months[m].value(card.number) : MonthFigures{};
            const int month_days = days_in_month(m, year);
            if (non_zero(f.credit) && non_zero(f.days)) registered += double(calendar) / month_days;
            else registered += f.days / working[m];
            if (row.teacher == 1 || row.teacher == 2) {
                const double divisor = double(employed_workdays) * card.weekly_hours;
                if (divisor != 0) recalculated += coefficient * f.hours * 5 / divisor;
            } else if (non_zero(f.credit) && std::fabs(calendar - month_days) < 0.1 && non_zero(f.hours)) {
                recalculated += 1;
            } else {
                recalculated += f.hours / (working[m] * 8.0);
            }
            hours += f.hours;
            workdays += working[m];
            if (m == selection.last_month) last_days = f.days;
        }
        row.physical = employment_lasts_at_end(card, year, selection.last_month) && non_zero(last_days) ? 1 : 0;
        row.registered = hundredths(registered / count);
        row.recalculated = hundredths(recalculated / count);
        row.from_hours = std::fabs(workdays * 8) > 0.001 ? hundredths(hours / (workdays * 8)) : 0;
        rows.push_back(row);
    }
    return rows;
}

void sort_headcount_rows(std::vector<HeadcountRow>& rows, bool alphabetical) {
    QCollator czech{QLocale(QLocale::Czech, QLocale::CzechRepublic)};
    czech.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(rows.begin(), rows.end(), [&](const HeadcountRow& a, const HeadcountRow& b) {
        if (alphabetical) {
            if (const int c = czech.compare(a.surname, b.surname)) return c < 0;
            if (const int c = czech.compare(a.first_name, b.first_name)) return c < 0;
            return false;
        }
        return a.employee < b.employee;
    });
}

report::Report headcount_report() {
    constexpr double width = 190;
    report::ReportBuilder b(QStringLiteral("QuickRep1"), QStringLiteral("evidenční a přepočtené stavy"));
    b.default_font(report::FontStyle{QStringLiteral("DejaVu Sans"), 8});
    begin_output_print(b, width);
    for (const char* v : {"podnadpis", "ke_dni"}) b.variable(QLatin1String(v));
    b.column_header(21);
    b.field(QStringLiteral("podnadpis"), 0, 0, width, 5).name(QStringLiteral("QRLabel22")).center();
    const std::vector<StatisticsColumn> columns = {
        {{"", "číslo", "pracovníka"}, "cislo", 0, 18, true},
        {{"", "", "p ř í j m e n í   -   j m é n o"}, "jmeno", 21, 70, false},
        {{"fyzický", "stav", ""}, "fyzicky", 92, 20, true},
        {{"evidenční", "počet", "fyzický"}, "evidencni", 114, 22, true},
        {{"evidenční", "stav", "přepočtený"}, "prepocteny", 138, 22, true},
        {{"průměrný", "přepočtený", "počet"}, "z_hodin", 162, 18, true},
        {{"poz-", "nám-", "ka"}, "poznamka", 181, 9, true}};
    add_statistics_headings(b, columns, 6);
    b.field(QStringLiteral("ke_dni"), 92, 15, 20, 4.5).name(QStringLiteral("QRLabel20")).right();
    b.line(0, 20, width, 20);
    b.detail(4.5);
    add_statistics_fields(b, columns);
    b.summary(16);
    b.line(0, 0.5, width, 0.5);
    b.text(QStringLiteral("S o u č e t :"), 21, 2, 70, 5).bold();
    const char* totals[] = {"s_fyzicky", "s_evidencni", "s_prepocteny", "s_z_hodin"};
    for (int i = 0; i < 4; ++i) {
        b.variable(QLatin1String(totals[i]));
        b.field(QLatin1String(totals[i]), columns[2 + i].x, 2, columns[2 + i].w, 5).right().bold();
    }
    end_output_print(b, width, 9);
    return b.build();
}

report::DataSources headcount_sources(const std::vector<HeadcountRow>& sorted, HeadcountPrint print,
                                      const StatisticsSelection& selection, const ledger::FirmSetup& firm, int year) {
    auto ds = std::make_shared<report::MemoryDataset>(
        QStringList{QStringLiteral("cislo"), QStringLiteral("jmeno"), QStringLiteral("fyzicky"), QStringLiteral("evidencni"),
                    QStringLiteral("prepocteny"), QStringLiteral("z_hodin"), QStringLiteral("poznamka")});
    int physical = 0;
    AmountSum registered, recalculated, from_hours;
    for (const HeadcountRow& r : sorted) {
        // The sums cover everyone, printed or not.
        physical += r.physical;
        registered.add(r.registered);
        recalculated.add(r.recalculated);
        from_hours.add(r.from_hours);
        if (print == HeadcountPrint::SumsOnly || (print == HeadcountPrint::WithFigures && !r.has_figures())) continue;
        const QString remark = r.teacher == 1 ? QStringLiteral("U") : r.teacher == 2 ? QStringLiteral("UPV") : QString();
        ds->add_row({r.employee, r.surname + QLatin1Char(' ') + r.first_name, statistics_count(r.physical),
                     statistics_mean(r.registered), statistics_mean(r.recalculated), statistics_mean(r.from_hours), remark});
    }
    OutputHeading h;
    h.title = selection.numbered_title(QStringLiteral("EVIDENČNÍ  A  PŘEPOČTENÉ  STAVY  PRACOVNÍKŮ  "), year);
    h.restriction = selection.restriction_line();
    h.year = year;
    report::DataSources sources = output_print_sources(ds, firm, h);
    const QString subtitle = print == HeadcountPrint::Everyone      ? QStringLiteral("( položkově  -  všichni  pracovníci )")
                             : print == HeadcountPrint::WithFigures ? QStringLiteral("( položkově  -  jen  pracovníci  s  údaji )")
                                                                    : QStringLiteral("( sumář  za  všechny  pracovníky )");
    sources.set(QStringLiteral("podnadpis"), subtitle)
        .set(QStringLiteral("ke_dni"), QStringLiteral("k %1.%2.%3")
                                           .arg(days_in_month(selection.last_month, year))
                                           .arg(selection.last_month)
                                           .arg(year))
        .set(QStringLiteral("s_fyzicky"), QString::number(physical))
        .set(QStringLiteral("s_evidencni"), format_grouped(registered.value()))
        .set(QStringLiteral("s_prepocteny"), format_grouped(recalculated.value()))
        .set(QStringLiteral("s_z_hodin"), format_grouped(from_hours.value()));
    return sources;
}

} // namespace morvel::payroll
