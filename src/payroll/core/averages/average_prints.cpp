#include "payroll/core/averages/average_prints.h"

#include "payroll/core/outputs/output_print_frame.h"
#include "platform/grouped_number.h"
#include "platform/report/dataset.h"
#include "platform/report/report_builder.h"
#include "shared/core/amounts.h"
#include "shared/core/dates.h"
#include "shared/core/decimal_rounding.h"
#include "shared/core/text_format.h"

namespace morvel::payroll {

namespace {

QString whole(double x) { return grouped_number(fixed_decimal_text(x, 0, DecimalRounding::HalfEven)); }
QString hundredths(double x) { return format_grouped(x); }
QString name_of(const QString& surname, const QString& first_name) {
    return surname.trimmed() + QStringLiteral("  ") + first_name.trimmed();
}
QString two_digit_list(const QList<int>& columns) {
    QString text;
    for (int c : columns) text += QStringLiteral("  %1").arg(c, 2, 10, QLatin1Char('0'));
    return text;
}

// A caption of two lines over a column.
void caption(report::ReportBuilder& b, const QString& first, const QString& second, double x, double y, double w) {
    b.text(first, x, y, w, 4).right();
    if (!second.isEmpty()) b.text(second, x, y + 4, w, 4).right();
}

// Both prints: the paper `width` + 20 mm wide, the frame, and at the top of the column header the
// two lines the sources set under `first_line` and `second_line`.
void begin_average_print(report::ReportBuilder& b, double width, const char* first_line, const char* second_line,
                         std::initializer_list<const char*> more_variables) {
    b.paper(custom_paper(width + 20, 297));
    b.default_font(report::FontStyle{QStringLiteral("DejaVu Sans"), 8});
    begin_output_print(b, width);
    b.variable(QLatin1String(first_line)).variable(QLatin1String(second_line));
    for (const char* v : more_variables) b.variable(QLatin1String(v));
    b.column_header(22);
    b.field(QLatin1String(first_line), 0, 0, width, 4.5);
    b.field(QLatin1String(second_line), 0, 4.5, width, 4.5);
}

report::DataSources average_sources(std::shared_ptr<report::Dataset> lines, const QString& title,
                                    const QString& restriction, const ledger::FirmSetup& firm, int year) {
    OutputHeading h;
    h.title = title;
    h.restriction = restriction;
    h.year = year;
    return output_print_sources(std::move(lines), firm, h);
}

} // namespace

QString average_restriction(const OutputFilter& filter) {
    return filter.restriction.isEmpty() ? QStringLiteral("BEZ  OMEZENÍ") : QStringLiteral("OMEZENÍ: ") + filter.restriction;
}

report::Report holiday_averages_report() {
    constexpr double width = 340;
    report::ReportBuilder b(QStringLiteral("QuickRep1"), QStringLiteral("mzdové průměry"));
    begin_average_print(b, width, "sloupce", "pomerna", {"znacka_dny", "znacka_hodiny"});
    constexpr double y = 11;
    caption(b, QStringLiteral("číslo"), QStringLiteral("pracovníka"), 0, y, 18);
    b.text(QStringLiteral("p ř í j m e n í   -   j m é n o"), 22, y + 4, 70, 4);
    caption(b, QStringLiteral("základ"), {}, 92, y + 4, 26);
    caption(b, QStringLiteral("poměrná"), QStringLiteral("část"), 118, y, 22);
    caption(b, QStringLiteral("celkem"), {}, 140, y + 4, 26);
    caption(b, QStringLiteral("odpracované"), QStringLiteral("dny"), 166, y, 24);
    caption(b, QStringLiteral("denní"), QStringLiteral("průměr"), 190, y, 24);
    b.field(QStringLiteral("znacka_dny"), 215, y + 4, 5, 4).bold();
    caption(b, QStringLiteral("odpracované"), QStringLiteral("hodiny"), 220, y, 26);
    caption(b, QStringLiteral("průměr"), QStringLiteral("hodinový"), 246, y, 24);
    caption(b, QStringLiteral("denní průměr"), QStringLiteral("z průměru hodinového"), 270, y, 36);
    b.field(QStringLiteral("znacka_hodiny"), 307, y + 4, 5, 4).bold();
    b.line(0, 21, width, 21);
    b.detail(4.5);
    b.field(QStringLiteral("cislo"), 0, 0, 18, 4.5).right();
    b.field(QStringLiteral("jmeno"), 22, 0, 70, 4.5);
    const char* const fields[] = {"zaklad", "pomerna_cast", "celkem", "dny", "denni", "hodiny", "hodinovy", "denni_z_hodinoveho"};
    const double x[] = {92, 118, 140, 166, 190, 220, 246, 270};
    const double w[] = {26, 22, 26, 24, 24, 26, 24, 36};
    for (int i = 0; i < 8; ++i) b.field(QString::fromLatin1(fields[i]), x[i], 0, w[i], 4.5).right();
    b.summary(8);
    end_output_print(b, width, 2);
    return b.build();
}

report::DataSources holiday_averages_sources(const std::vector<HolidayAverageRow>& rows, const HolidayAveragePrint& heading,
                                             const ledger::FirmSetup& firm, int year) {
    auto ds = std::make_shared<report::MemoryDataset>(QStringList{
        QStringLiteral("cislo"), QStringLiteral("jmeno"), QStringLiteral("zaklad"), QStringLiteral("pomerna_cast"),
        QStringLiteral("celkem"), QStringLiteral("dny"), QStringLiteral("denni"), QStringLiteral("hodiny"),
        QStringLiteral("hodinovy"), QStringLiteral("denni_z_hodinoveho")});
    for (const HolidayAverageRow& r : rows)
        ds->add_row({r.employee, name_of(r.surname, r.first_name), whole(r.base), whole(r.proportional_part), whole(r.total),
                     hundredths(r.days), hundredths(r.daily_average), hundredths(r.hours), hundredths(r.hourly_average),
                     hundredths(r.daily_from_hourly)});
    report::DataSources sources = average_sources(ds, heading.title, heading.restriction, firm, year);
    using W = HolidayAveragePrint::Written;
    sources.set(QStringLiteral("sloupce"), heading.columns)
        .set(QStringLiteral("pomerna"), heading.proportional_part)
        .set(QStringLiteral("znacka_dny"), heading.written == W::Daily ? QStringLiteral("Z") : QString())
        .set(QStringLiteral("znacka_hodiny"), heading.written == W::DailyFromHourly ? QStringLiteral("Z") : QString());
    return sources;
}

SicknessAveragePrint sickness_average_heading(const SicknessAverageRequest& request, const QList<int>& last_year_columns,
                                              const QList<int>& columns) {
    SicknessAveragePrint p;
    p.title = QStringLiteral("PRŮMĚR  NA  NEMOC  pro  ") + month_name(request.chosen_month, request.year);
    p.restriction = average_restriction(request.filter);
    p.columns_last_year = QStringLiteral("\"ZÁKLAD\"  obsahuje sloupce: rok %1:").arg(request.year - 1) +
                          two_digit_list(last_year_columns);
    p.columns_this_year = QStringLiteral("rok %1:").arg(request.year) + two_digit_list(columns);
    p.written = request.write_to_cards;
    const auto period = sickness_reference_period(request.chosen_month, request.year);
    for (int i = 0; i < 12; ++i) p.months[i] = month_name(period[i].month, period[i].year) + (i == 0 ? QStringLiteral(":") : QString());
    return p;
}

report::Report sickness_averages_report() {
    constexpr double width = 215;
    report::ReportBuilder b(QStringLiteral("QuickRep1"), QStringLiteral("mzdové průměry"));
    begin_average_print(b, width, "sloupce_loni", "sloupce_letos", {"znacka", "soucet"});
    constexpr double y = 11;
    b.text(QStringLiteral("číslo pracovníka"), 0, y, 34, 4);
    b.text(QStringLiteral("letos / loni"), 0, y + 4, 34, 4);
    b.text(QStringLiteral("p ř í j m e n í   -   j m é n o"), 36, y + 4, 80, 4);
    caption(b, QStringLiteral("základ"), {}, 118, y + 4, 30);
    caption(b, QStringLiteral("kalendářní"), QStringLiteral("dny"), 150, y, 22);
    caption(b, QStringLiteral("denní"), QStringLiteral("průměr"), 174, y, 26);
    b.field(QStringLiteral("znacka"), 202, y + 4, 5, 4).bold();
    b.line(0, 21, width, 21);
    b.detail(4.5);
    b.field(QStringLiteral("cislo"), 0, 0, 34, 4.5);
    b.field(QStringLiteral("jmeno"), 36, 0, 80, 4.5);
    b.field(QStringLiteral("zaklad"), 118, 0, 30, 4.5).right();
    b.field(QStringLiteral("dny"), 150, 0, 22, 4.5).right();
    b.field(QStringLiteral("prumer"), 174, 0, 26, 4.5).right();
    // The breakdown's lines carry two months each, the first six on the left.
    b.field(QStringLiteral("mesic_vlevo"), 36, 0, 34, 4.5);
    b.field(QStringLiteral("rozpis_vlevo"), 70, 0, 50, 4.5);
    b.field(QStringLiteral("mesic_vpravo"), 124, 0, 34, 4.5);
    b.field(QStringLiteral("rozpis_vpravo"), 158, 0, 50, 4.5);
    b.summary(14);
    b.text(QStringLiteral("Součet základů:"), 36, 2, 80, 5);
    b.field(QStringLiteral("soucet"), 118, 2, 30, 5).right();
    end_output_print(b, width, 8);
    return b.build();
}

report::DataSources sickness_averages_sources(const std::vector<SicknessAverageRow>& rows,
                                              const SicknessAveragePrint& heading, const ledger::FirmSetup& firm, int year) {
    auto ds = std::make_shared<report::MemoryDataset>(QStringList{
        QStringLiteral("cislo"), QStringLiteral("jmeno"), QStringLiteral("zaklad"), QStringLiteral("dny"),
        QStringLiteral("prumer"), QStringLiteral("mesic_vlevo"), QStringLiteral("rozpis_vlevo"), QStringLiteral("mesic_vpravo"),
        QStringLiteral("rozpis_vpravo")});
    AmountSum total;
    for (const SicknessAverageRow& r : rows) {
        QString number = QString::number(r.employee);
        if (r.employee_last_year != r.employee)
            number += QStringLiteral(" / ") + (r.employee_last_year == 0 ? QStringLiteral("...") : QString::number(r.employee_last_year));
        ds->add_row({number, name_of(r.surname, r.first_name), whole(r.base), whole(r.total_days), hundredths(r.daily_average),
                     QString(), QString(), QString(), QString()});
        total.add(r.base);
        if (!r.breakdown) {
            ds->add_row({QString(), QString(), QString(), QString(), QString(), QString(), QString(), QString(), QString()});
            continue;
        }
        auto month = [&](int i) { return amount_or_dots(r.bases[i]) + QStringLiteral(" / ") + amount_or_dots(r.days[i]); };
        for (int i = 0; i < 6; ++i)
            ds->add_row({i == 0 ? QStringLiteral("R O Z P I S") : QString(), QString(), QString(), QString(), QString(),
                         heading.months[i], month(i), heading.months[i + 6], month(i + 6)});
    }
    report::DataSources sources = average_sources(ds, heading.title, heading.restriction, firm, year);
    sources.set(QStringLiteral("sloupce_loni"), heading.columns_last_year)
        .set(QStringLiteral("sloupce_letos"), heading.columns_this_year)
        .set(QStringLiteral("znacka"), heading.written ? QStringLiteral("Z") : QString())
        .set(QStringLiteral("soucet"), whole(total.value()));
    return sources;
}

} // namespace morvel::payroll
