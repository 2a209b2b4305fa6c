#include "payroll/core/item_statistics/children_claimed.h"

#include "payroll/core/outputs/output_print_frame.h"
#include "platform/report/dataset.h"
#include "platform/report/report_builder.h"
#include "shared/core/text_format.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace morvel::payroll {

namespace {

QString claim_amount(int x) { return x <= 0 ? QStringLiteral("...") : format_grouped(x); }

// A birth number's first two digits give the year: below 51 the 2000s, else the 1900s. A blank or
// unreadable number gives no year and no mark.
bool adult_in(const QString& birth_number, int year) {
    bool ok = false;
    const int yy = birth_number.trimmed().left(2).toInt(&ok);
    if (!ok || birth_number.trimmed().size() < 2) return false;
    return year - (yy < 51 ? 2000 + yy : 1900 + yy) >= 18;
}

} // namespace

std::vector<ClaimingEmployee> children_claimed(store::Database& payroll, const StatisticsSelection& selection, int year) {
    StatisticsSelection whole_year = selection;
    whole_year.first_month = 1;
    whole_year.last_month = 12;
    std::vector<PayListRow> rows = read_selected_rows(payroll, whole_year, QStringLiteral(" AND Modul = ?"), {88});
    QCollator czech{QLocale(QLocale::Czech, QLocale::CzechRepublic)};
    // Each employee's rows by the whole note, so that one child's months come together.
    std::stable_sort(rows.begin(), rows.end(), [&](const PayListRow& a, const PayListRow& b) {
        if (whole_year.filter.alphabetical) {
            if (const int c = czech.compare(a.surname, b.surname)) return c < 0;
            if (const int c = czech.compare(a.first_name, b.first_name)) return c < 0;
        }
        if (a.employee != b.employee) return a.employee < b.employee;
        return czech.compare(a.note, b.note) < 0;
    });
    std::vector<ClaimingEmployee> result;
    for (size_t i = 0; i < rows.size();) {
        ClaimingEmployee e;
        e.employee = rows[i].employee;
        e.name = rows[i].surname.trimmed() + QStringLiteral("  ") + rows[i].first_name.trimmed();
        while (i < rows.size() && rows[i].employee == e.employee) {
            const QString note = rows[i].note;
            const QString padded = note.leftJustified(100, QLatin1Char(' '));
            ClaimedChild child;
            child.text = padded.left(30).trimmed() + QLatin1Char(' ') + padded.mid(30, 20).trimmed() + QStringLiteral(", ") +
                         padded.mid(50, 30).trimmed() + QStringLiteral(", rod.č. ") + padded.mid(80, 14).trimmed();
            child.adult = adult_in(padded.mid(80, 13), year);
            for (; i < rows.size() && rows[i].employee == e.employee && rows[i].note == note; ++i) {
                const int m = rows[i].month;
                if (m < 1 || m > 12) continue;
                const int amount = padded.mid(93, 7).trimmed().toInt();
                child.months[m - 1] = amount;
                e.months[m - 1] += amount;
                ++e.rows;
            }
            e.children.push_back(child);
        }
        result.push_back(e);
    }
    return result;
}

report::Report children_claimed_report() {
    constexpr double width = 260;
    report::ReportBuilder b(QStringLiteral("QuickRep1"), QStringLiteral("děti uplatňované pro daňové zvýhodnění"));
    b.paper(custom_paper(280, 305));
    b.default_font(report::FontStyle{QStringLiteral("DejaVu Sans"), 7});
    begin_output_print(b, width);
    b.column_header(10);
    b.text(QStringLiteral("jméno a příjmení dítěte"), 0, 4.5, 80, 4.5);
    b.text(QStringLiteral("18 let"), 84, 0, 12, 4.5).center();
    b.text(QStringLiteral("a starší"), 84, 4.5, 12, 4.5).center();
    const char* const months[] = {"leden", "únor", "březen", "duben", "květen", "červen",
                                  "červenec", "srpen", "září", "říjen", "listopad", "prosinec"};
    for (int m = 0; m < 12; ++m) b.text(QString::fromUtf8(months[m]), 98 + m * 13.5, 4.5, 13.5, 4.5).right();
    b.line(0, 9.5, width, 9.5);
    b.detail(4.5);
    b.field(QStringLiteral("text"), 0, 0, 84, 4.5);
    b.field(QStringLiteral("znacka"), 84, 0, 12, 4.5).center();
    for (int m = 0; m < 12; ++m) b.field(QStringLiteral("m%1").arg(m + 1), 98 + m * 13.5, 0, 13.5, 4.5).right();
    b.summary(8);
    end_output_print(b, width, 2);
    return b.build();
}

report::DataSources children_claimed_sources(const std::vector<ClaimingEmployee>& employees,
                                             const StatisticsSelection& selection, const ledger::FirmSetup& firm, int year) {
    QStringList columns{QStringLiteral("text"), QStringLiteral("znacka")};
    for (int m = 1; m <= 12; ++m) columns << QStringLiteral("m%1").arg(m);
    auto ds = std::make_shared<report::MemoryDataset>(columns);
    auto line = [&](const QString& text, const QString& mark, const std::array<int, 12>* months) {
        QVariantList row{text, mark};
        for (int m = 0; m < 12; ++m) row << (months ? claim_amount((*months)[m]) : QString());
        ds->add_row(row);
    };
    for (const ClaimingEmployee& e : employees) {
        line(QStringLiteral("%1 - %2").arg(e.employee).arg(e.name), {}, nullptr);
        for (const ClaimedChild& c : e.children) line(QStringLiteral("    ") + c.text, c.adult ? QStringLiteral("***") : QString(), &c.months);
        if (e.rows >= 2) line(QStringLiteral("Děti uplatňované pro daňové zvýhodnění za pracovníka celkem:"), {}, &e.months);
        line({}, {}, nullptr);
    }
    OutputHeading h;
    h.title = QStringLiteral("DĚTI  UPLATŇOVANÉ  PRO  DAŇOVÉ  ZVÝHODNĚNÍ");
    h.restriction = selection.restriction_line();
    h.year = year;
    return output_print_sources(ds, firm, h);
}

} // namespace morvel::payroll
