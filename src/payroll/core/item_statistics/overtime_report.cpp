#include "payroll/core/item_statistics/overtime_report.h"

#include "payroll/core/control/payroll_settings_record.h"
#include "payroll/core/item_statistics/statistics_gross_rows.h"
#include "payroll/core/item_statistics/statistics_prints.h"
#include "payroll/core/outputs/output_print_frame.h"
#include "platform/report/dataset.h"
#include "platform/report/report_builder.h"
#include "shared/core/amounts.h"
#include "shared/core/text_format.h"

namespace morvel::payroll {

namespace {

int hours_column(const PayrollSettingsRecord& s, HoursKind kind) {
    return kind == HoursKind::Overtime ? s.overtime_column : s.night_work_column;
}
int hours_position(const PayrollSettingsRecord& s, HoursKind kind) {
    return kind == HoursKind::Overtime ? s.overtime_hours_value : s.night_work_hours_value;
}

QString hours_cell(double x) { return near_zero(x) ? QStringLiteral("...") : format_grouped(x); }

} // namespace

std::optional<QString> hours_settings_fault(const PayrollSettingsRecord& s, HoursKind kind) {
    const bool overtime = kind == HoursKind::Overtime;
    const int column = hours_column(s, kind);
    const int position = hours_position(s, kind);
    if (column == 0)
        return overtime ? QStringLiteral("V doplňujících parametrech není zadaný sloupec pro přesčasy.")
                        : QStringLiteral("V doplňujících parametrech není zadaný sloupec pro noční práci.");
    const int first = s.module_first_column(1), last = s.module_last_column(1);
    if (column < first || column > last)
        return (overtime ? QStringLiteral("Sloupec pro přesčasy v doplňujících parametrech musí být v intervalu ")
                         : QStringLiteral("Sloupec pro noční práci v doplňujících parametrech musí být v intervalu ")) +
               QStringLiteral("%1 až %2.").arg(first).arg(last);
    if (position == 0)
        return overtime ? QStringLiteral("V doplňujících parametrech není zadaný parametr pro hodiny u přesčasů.")
                        : QStringLiteral("V doplňujících parametrech není zadaný parametr pro hodiny u noční práce.");
    if (position < 1 || position > 4)
        return (overtime ? QStringLiteral("Parametr pro hodiny v doplňujících parametrech u přesčasů")
                         : QStringLiteral("Parametr pro hodiny v doplňujících parametrech u noční práce")) +
               QStringLiteral("\nmusí být v intervalu 1 až 4.");
    return std::nullopt;
}

HoursOfTheYear hours_of_the_year(store::Database& payroll, const StatisticsSelection& selection,
                                 const PayrollSettingsRecord& settings, HoursKind kind) {
    const int position = hours_position(settings, kind);
    QList<int> year;
    for (int m = 1; m <= 12; ++m) year << m;
    const std::vector<StatisticsGrossRow> rows = read_selected_gross_rows(payroll, selection, year, QStringLiteral(" AND Sloupec = ?"),
                                                                          {hours_column(settings, kind)});
    HoursOfTheYear result;
    std::array<AmountSum, 13> all;
    for (size_t i = 0; i < rows.size();) {
        EmployeeHours e;
        e.employee = rows[i].employee;
        e.name = rows[i].surname + QStringLiteral("  ") + rows[i].first_name;
        std::array<AmountSum, 13> sums;
        for (; i < rows.size() && rows[i].employee == e.employee; ++i) {
            const double h = position >= 1 && position <= 4 ? rows[i].values[size_t(position - 1)] : 0;
            sums[size_t(rows[i].month - 1)].add(h);
            sums[12].add(h);
            all[size_t(rows[i].month - 1)].add(h);
            all[12].add(h);
        }
        bool any = false;
        for (size_t k = 0; k < 13; ++k) {
            e.months[k] = sums[k].value();
            any = any || !near_zero(e.months[k]);
        }
        if (any) result.employees.push_back(e);
    }
    for (size_t k = 0; k < 13; ++k) result.months[k] = all[k].value();
    return result;
}

report::Report hours_report() {
    constexpr double width = 285;
    report::ReportBuilder b(QStringLiteral("QuickRep1"), QStringLiteral("přesčasy a noční práce"));
    b.paper(custom_paper(305, 305));
    b.default_font(report::FontStyle{QStringLiteral("DejaVu Sans"), 7});
    begin_output_print(b, width);
    b.column_header(10);
    b.text(QStringLiteral("číslo"), 0, 0, 14, 4.5).right();
    b.text(QStringLiteral("pracovníka"), 0, 4.5, 14, 4.5).right();
    b.text(QStringLiteral("příjmení- jméno"), 16, 4.5, 50, 4.5);
    const char* const months[] = {"leden", "únor", "březen", "duben", "květen", "červen", "červenec",
                                  "srpen", "září", "říjen", "listopad", "prosinec", "celkem"};
    for (int m = 0; m < 13; ++m) b.text(QString::fromUtf8(months[m]), 67 + m * 16.5, 4.5, 16.5, 4.5).right();
    b.line(0, 9.5, width, 9.5);
    b.detail(4.5);
    b.field(QStringLiteral("cislo"), 0, 0, 14, 4.5).right();
    b.field(QStringLiteral("jmeno"), 16, 0, 50, 4.5);
    for (int m = 0; m < 13; ++m) b.field(QStringLiteral("m%1").arg(m + 1), 67 + m * 16.5, 0, 16.5, 4.5).right();
    b.summary(20);
    b.line(0, 0.5, width, 0.5);
    b.variable(QStringLiteral("poznamka"));
    b.text(QStringLiteral("Celkem:"), 16, 2, 50, 4.5).bold();
    b.field(QStringLiteral("poznamka"), 16, 8, 200, 4.5);
    for (int m = 0; m < 13; ++m) {
        b.variable(QStringLiteral("c%1").arg(m + 1));
        b.field(QStringLiteral("c%1").arg(m + 1), 67 + m * 16.5, 2, 16.5, 4.5).right().bold();
    }
    end_output_print(b, width, 14);
    return b.build();
}

report::DataSources hours_sources(const HoursOfTheYear& hours, HoursKind kind, const PayrollSettingsRecord& settings,
                                  const StatisticsSelection& selection, const ledger::FirmSetup& firm, int year) {
    QStringList columns{QStringLiteral("cislo"), QStringLiteral("jmeno")};
    for (int m = 1; m <= 13; ++m) columns << QStringLiteral("m%1").arg(m);
    auto ds = std::make_shared<report::MemoryDataset>(columns);
    for (const EmployeeHours& e : hours.employees) {
        QVariantList row{e.employee, e.name};
        for (double h : e.months) row << hours_cell(h);
        ds->add_row(row);
    }
    OutputHeading h;
    h.title = kind == HoursKind::Overtime ? QStringLiteral("PŘEHLED  PŘESČASŮ") : QStringLiteral("PŘEHLED  NOČNÍ  PRÁCE");
    h.restriction = selection.restriction_line();
    h.year = year;
    report::DataSources sources = output_print_sources(ds, firm, h);
    const char* const order[] = {"prvního", "druhého", "třetího", "čtvrtého"};
    const int position = hours_position(settings, kind);
    sources.set(QStringLiteral("poznamka"),
                position >= 1 && position <= 4
                    ? QStringLiteral("Hodiny se sumarizovaly z %1 čísla v pořadí hrubých mezd.").arg(QString::fromUtf8(order[position - 1]))
                    : QString());
    for (int m = 0; m < 13; ++m) sources.set(QStringLiteral("c%1").arg(m + 1), hours_cell(hours.months[size_t(m)]));
    return sources;
}

} // namespace morvel::payroll
