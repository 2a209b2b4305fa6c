#include "payroll/core/outputs/standing_salaries.h"

#include "payroll/core/control/payroll_settings_record.h"
#include "payroll/core/outputs/output_print_frame.h"
#include "payroll/core/outputs/pay_slips.h"
#include "platform/report/dataset.h"
#include "platform/report/report_builder.h"
#include "shared/core/amounts.h"
#include "shared/core/dates.h"

#include <cmath>

namespace morvel::payroll {

namespace {

// 0 the standing salary, 1-5 an evaluation, -1 another row.
int salary_kind(const QString& note) {
    const QString upper = note.toUpper();
    if (upper.startsWith(QStringLiteral("ST PLAT"))) return 0;
    for (int i = 1; i <= 5; ++i)
        if (upper.startsWith(QStringLiteral("OS OH %1").arg(i))) return i;
    return -1;
}

bool any_amount(const SalaryKinds& kinds) {
    for (const GrantedAndPaid& k : kinds)
        if (std::fabs(k.granted) > 0.001 || std::fabs(k.paid) > 0.001) return true;
    return false;
}

QString dots_if_zero(double x) { return std::fabs(x) <= 0.001 ? QStringLiteral("...  ") : print_amount(x); }

} // namespace

double granted_amount(const QString& note) {
    const qsizetype first = note.indexOf(QLatin1Char('*'));
    const qsizetype second = first < 0 ? -1 : note.indexOf(QLatin1Char('*'), first + 1);
    if (second < 0) return 0;
    bool ok = false;
    const double v = note.mid(first + 1, second - first - 1).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok ? v : 0;
}

StandingSalaries standing_salaries(const std::vector<PayListRow>& rows, const PayrollSettingsRecord& settings) {
    StandingSalaries result;
    result.captions[0] = QStringLiteral("stálý měsíční plat:");
    for (int i = 1; i <= 5; ++i) result.captions[i] = settings.evaluation_texts[i - 1].trimmed();
    std::array<AmountSum, 6> total_granted, total_paid;
    for (size_t i = 0; i < rows.size();) {
        StandingSalaryEmployee e{rows[i].employee, rows[i].surname, rows[i].first_name, {}, {}};
        std::array<AmountSum, 6> granted, paid;
        size_t j = i;
        for (; j < rows.size() && rows[j].employee == rows[i].employee; ++j) {
            const int kind = salary_kind(rows[j].note);
            if (kind < 0) continue;
            if (kind > 0) {
                e.captions[kind] = rows[j].note.mid(16, 20).trimmed();
                result.captions[kind] = e.captions[kind];
            }
            granted[kind].add(granted_amount(rows[j].note));
            paid[kind].add(rows[j].value);
            total_granted[kind].add(granted_amount(rows[j].note));
            total_paid[kind].add(rows[j].value);
        }
        for (int k = 0; k < 6; ++k) e.kinds[k] = {granted[k].value(), paid[k].value()};
        if (any_amount(e.kinds)) result.employees.push_back(e);
        i = j;
    }
    for (int k = 0; k < 6; ++k) result.total[k] = {total_granted[k].value(), total_paid[k].value()};
    return result;
}

report::Report standing_salaries_report() {
    constexpr double width = 190;
    report::ReportBuilder b(QStringLiteral("QuickRep1"), QStringLiteral("přehled stálých platů"));
    b.default_font(report::FontStyle{QStringLiteral("DejaVu Sans"), 8});
    begin_output_print(b, width);
    b.column_header(10);
    b.text(QStringLiteral("číslo"), 0, 0, 18, 4.5).right();
    b.text(QStringLiteral("pracovníka"), 0, 4.5, 18, 4.5).right();
    b.text(QStringLiteral("p ř í j m e n í   -   j m é n o"), 22, 4.5, 70, 4.5);
    b.text(QStringLiteral("kategorie mzdy"), 92, 4.5, 40, 4.5);
    b.text(QStringLiteral("částka přiznaná"), 132, 0, 28, 4.5).right();
    b.text(QStringLiteral("(nekrácená)"), 132, 4.5, 28, 4.5).right();
    b.text(QStringLiteral("částka"), 160, 0, 30, 4.5).right();
    b.text(QStringLiteral("skutečně vyplacená"), 160, 4.5, 30, 4.5).right();
    b.line(0, 9.5, width, 9.5);
    b.detail(4.5);
    b.field(QStringLiteral("cislo"), 0, 0, 18, 4.5).right();
    b.field(QStringLiteral("jmeno"), 22, 0, 70, 4.5);
    b.field(QStringLiteral("druh"), 92, 0, 40, 4.5);
    b.field(QStringLiteral("priznano"), 132, 0, 28, 4.5).right();
    b.field(QStringLiteral("vyplaceno"), 160, 0, 30, 4.5).right();
    b.summary(8);
    end_output_print(b, width, 2);
    return b.build();
}

report::DataSources standing_salaries_sources(const StandingSalaries& s, int month, const ledger::FirmSetup& firm,
                                              const QString& restriction, int year) {
    auto ds = std::make_shared<report::MemoryDataset>(QStringList{QStringLiteral("cislo"), QStringLiteral("jmeno"),
                                                                  QStringLiteral("druh"), QStringLiteral("priznano"),
                                                                  QStringLiteral("vyplaceno")});
    for (const StandingSalaryEmployee& e : s.employees) {
        ds->add_row({e.employee, e.surname.trimmed() + QStringLiteral("  ") + e.first_name.trimmed(),
                     QStringLiteral("stálý měsíční plat"), print_amount(e.kinds[0].granted), print_amount(e.kinds[0].paid)});
        for (int k = 1; k < 6; ++k)
            if (any_amount({e.kinds[k]}))
                ds->add_row({QVariant(), QString(), e.captions[k], print_amount(e.kinds[k].granted), print_amount(e.kinds[k].paid)});
    }
    ds->add_row({QVariant(), QString(), QString(), QString(), QString()});
    ds->add_row({QVariant(), QStringLiteral("C E L K O V Ý   S O U Č E T :"), QString(), QString(), QString()});
    for (int k = 0; k < 6; ++k)
        ds->add_row({QVariant(), QString(), s.captions[k], dots_if_zero(s.total[k].granted), dots_if_zero(s.total[k].paid)});
    OutputHeading h;
    h.title = QStringLiteral("PŘEHLED  STÁLÝCH  PLATŮ  -  ") + month_name(month, year);
    h.restriction = restriction;
    h.year = year;
    return output_print_sources(ds, firm, h);
}

} // namespace morvel::payroll
