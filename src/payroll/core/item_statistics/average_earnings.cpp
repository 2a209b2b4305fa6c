#include "payroll/core/item_statistics/average_earnings.h"

#include "payroll/core/compensation/compensation.h"
#include "payroll/core/item_statistics/statistics_gross_rows.h"
#include "payroll/core/item_statistics/statistics_prints.h"
#include "payroll/core/outputs/output_print_frame.h"
#include "platform/report/dataset.h"
#include "platform/report/report_builder.h"
#include "shared/core/amounts.h"
#include "shared/core/text_format.h"

#include <QHash>
#include <QSet>

namespace morvel::payroll {

namespace {

// The sickness records' working days and hours of each employee.
struct SicknessTime {
    double days = 0;
    double hours = 0;
};

QString average_of(double amount, double divisor) {
    return near_zero(divisor) ? QStringLiteral("..") : statistics_amount(amount / divisor);
}

} // namespace

AverageEarningsReport average_earnings(store::Database& payroll, const StatisticsSelection& selection) {
    AverageEarningsReport report;
    report.months = selection.last_month - selection.first_month + 1;
    QHash<int, SicknessTime> sickness;
    StatisticsSelection everyone = selection;
    everyone.filter = OutputFilter{};
    everyone.filter.employee_from = selection.filter.employee_from;
    everyone.filter.employee_to = selection.filter.employee_to;
    // Sickness is the benefit's days (module 4) and, since the employer pays the first 14 days,
    // the days of the wage compensations of sickness and quarantine (module 5 rows so recorded).
    const QSet<std::pair<int, qint64>> compensated = sickness_compensation_rows(payroll);
    for (const StatisticsGrossRow& g :
         read_selected_gross_rows(payroll, everyone, selection.months(), QStringLiteral(" AND Modul IN (4, 5)"))) {
        if (g.module == 5 && !compensated.contains({g.month, qint64(g.counter)})) continue;
        sickness[g.employee].days += g.days_not_worked;
        sickness[g.employee].hours += g.hours_not_worked;
    }
    const std::vector<PayListRow> rows =
        read_selected_rows(payroll, selection, QStringLiteral(" AND Modul IN (2, 4, 51, 52, 53, 54)"));
    AmountSum all_income, all_days, all_hours;
    for (size_t i = 0; i < rows.size();) {
        AverageEarnings e;
        e.employee = rows[i].employee;
        AmountSum income, days, hours;
        for (; i < rows.size() && rows[i].employee == e.employee; ++i) {
            const PayListRow& r = rows[i];
            e.name = r.surname.trimmed() + QLatin1Char(' ') + r.first_name.trimmed();
            if (r.module == 2) income.add(r.value);
            if (r.module == 51 || r.module == 52) days.add(r.value);
            if (r.module == 53 || r.module == 54) hours.add(r.value);
        }
        const SicknessTime ill = sickness.value(e.employee);
        days.add(-ill.days);
        hours.add(-ill.hours);
        e.income = income.value();
        e.days = days.value();
        e.hours = hours.value();
        all_income.add(e.income);
        all_days.add(e.days);
        all_hours.add(e.hours);
        if (near_zero(e.income) && (near_zero(e.days) || near_zero(e.hours))) continue;
        report.lines.push_back(e);
    }
    report.income = all_income.value();
    report.days = all_days.value();
    report.hours = all_hours.value();
    return report;
}

report::Report average_earnings_report() {
    constexpr double width = 285;
    report::ReportBuilder b(QStringLiteral("QuickRep1"), QStringLiteral("průměrné výdělky"));
    b.paper(custom_paper(305, 297));
    b.default_font(report::FontStyle{QStringLiteral("DejaVu Sans"), 8});
    begin_output_print(b, width);
    b.column_header(20);
    const std::vector<StatisticsColumn> columns = {
        {{"", "číslo", "pracovníka"}, "cislo", 0, 18, true},
        {{"", "", "p ř í j m e n í   -   j m é n o"}, "jmeno", 21, 70, false},
        {{"celkový příjem", "pracovníka", "(bez nem.dávek)"}, "prijem", 92, 30, true},
        {{"", "měsíční", "průměr"}, "mesicni", 124, 26, true},
        {{"dny odpracované", "a neodpracované", "(bez prac.dnů nemoci)"}, "dny", 152, 34, true},
        {{"", "denní", "průměr"}, "denni", 188, 24, true},
        {{"hodiny odpracované", "a neodpracované", "(bez hodin nemoci)"}, "hodiny", 214, 36, true},
        {{"", "hodinový", "průměr"}, "hodinovy", 252, 24, true}};
    add_statistics_headings(b, columns, 5);
    b.text(QStringLiteral("měsíční průměr"), 124, 0, 26, 4.5).right();
    b.text(QStringLiteral("denní průměr"), 152, 0, 60, 4.5).center();
    b.text(QStringLiteral("hodinový průměr"), 214, 0, 62, 4.5).center();
    b.line(0, 19, width, 19);
    b.detail(4.5);
    add_statistics_fields(b, columns);
    b.summary(22);
    b.line(0, 0.5, width, 0.5);
    for (const char* v : {"pocet", "c_prijem", "c_dny", "c_hodiny", "p_mesicni", "p_denni", "p_hodinovy"}) b.variable(QLatin1String(v));
    b.text(QStringLiteral("Počet pracovníků:"), 21, 2, 40, 4.5);
    b.field(QStringLiteral("pocet"), 61, 2, 20, 4.5);
    b.text(QStringLiteral("Celkový součet:"), 21, 7, 60, 4.5).bold();
    b.field(QStringLiteral("c_prijem"), 92, 7, 30, 4.5).right().bold();
    b.field(QStringLiteral("c_dny"), 152, 7, 34, 4.5).right().bold();
    b.field(QStringLiteral("c_hodiny"), 214, 7, 36, 4.5).right().bold();
    b.text(QStringLiteral("Průměr na jednoho pracovníka:"), 21, 12, 70, 4.5);
    b.field(QStringLiteral("p_mesicni"), 124, 12, 26, 4.5).right();
    b.field(QStringLiteral("p_denni"), 188, 12, 24, 4.5).right();
    b.field(QStringLiteral("p_hodinovy"), 252, 12, 24, 4.5).right();
    end_output_print(b, width, 17);
    return b.build();
}

report::DataSources average_earnings_sources(const AverageEarningsReport& a, const StatisticsSelection& selection,
                                             const ledger::FirmSetup& firm, int year) {
    auto ds = std::make_shared<report::MemoryDataset>(
        QStringList{QStringLiteral("cislo"), QStringLiteral("jmeno"), QStringLiteral("prijem"), QStringLiteral("mesicni"),
                    QStringLiteral("dny"), QStringLiteral("denni"), QStringLiteral("hodiny"), QStringLiteral("hodinovy")});
    for (const AverageEarnings& e : a.lines)
        ds->add_row({e.employee, e.name, statistics_amount(e.income), statistics_amount(e.income / a.months),
                     statistics_amount(e.days), average_of(e.income, e.days), statistics_amount(e.hours),
                     average_of(e.income, e.hours)});
    OutputHeading h;
    h.title = QStringLiteral("PRŮMĚRNÉ  VÝDĚLKY  ") + selection.named_period(QStringLiteral(" - "), year);
    h.restriction = selection.restriction_line();
    h.year = year;
    report::DataSources sources = output_print_sources(ds, firm, h);
    const int count = int(a.lines.size());
    sources.set(QStringLiteral("pocet"), QString::number(count))
        .set(QStringLiteral("c_prijem"), format_grouped(a.income))
        .set(QStringLiteral("c_dny"), format_grouped(a.days))
        .set(QStringLiteral("c_hodiny"), format_grouped(a.hours))
        .set(QStringLiteral("p_mesicni"), count == 0 ? QStringLiteral("..") : statistics_amount(a.income / a.months / count))
        .set(QStringLiteral("p_denni"), average_of(a.income, a.days))
        .set(QStringLiteral("p_hodinovy"), average_of(a.income, a.hours));
    return sources;
}

} // namespace morvel::payroll
