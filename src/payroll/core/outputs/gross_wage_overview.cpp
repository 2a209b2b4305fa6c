/*
 * Gathers one month's gross-wage entries for the overview from two sources: the gross-wage table
 * and the notes of the month's pay list. Both become GrossOverviewRow records in one list, sorted
 * so that the print can group them by employee and column. Separate reads supply the lookups that
 * gross_row_breakdown uses to explain a row's amount, and the control totals, which ignore the
 * filter. A missing table leaves its part empty or zero instead of stopping the read.
 */
#include "payroll/core/outputs/gross_wage_overview.h"

#include "payroll/core/control/statutory_parameters.h"
#include "payroll/core/gross/gross_wage_table.h"
#include "payroll/core/netpay/net_pay_run.h"
#include "payroll/core/netpay/whole_crowns.h"
#include "payroll/core/outputs/month_pay_lists.h"
#include "payroll/core/outputs/output_print_frame.h"
#include "platform/store/database.h"
#include "shared/core/amounts.h"
#include "shared/core/decimal_rounding.h"
#include "shared/core/text_format.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace morvel::payroll {

namespace {

bool near_zero_amount(double x) { return std::fabs(x) <= 0.001; }
double decimal_at(const QString& text) { return text.trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(); }

// Absent optional values become 0, so the row no longer tells a missing number from a stored zero.
GrossOverviewRow overview_row_of(const GrossWageRow& g) {
    GrossOverviewRow r;
    // The block number is also the key under which gross_row_breakdown looks up a compensation
    // record.
    r.block = static_cast<int>(g.id);
    r.employee = g.employee;
    r.surname = g.surname;
    r.first_name = g.first_name;
    r.module = g.module;
    r.column = g.column;
    r.days_worked = g.days_worked.value_or(0);
    r.days_not_worked = g.days_not_worked.value_or(0);
    r.hours_worked = g.hours_worked.value_or(0);
    r.hours_not_worked = g.hours_not_worked.value_or(0);
    r.hours_secondary = g.hours_secondary.value_or(0);
    r.date = g.date;
    r.centre = g.cost_centre.value_or(0);
    r.output = g.output.value_or(0);
    r.machine = g.machine.value_or(0);
    for (int k = 0; k < 4; ++k) r.parts[k] = g.values[k].value_or(0);
    r.amount = g.amount_or_zero();
    r.text = g.text;
    // Day and month are cut by position: "05.03." gives day 5 from the first two characters and
    // month 3 from the two after the point. A blank date keeps 0 and 0.
    if (!g.date.trimmed().isEmpty()) {
        r.date_day = g.date.left(2).trimmed().toInt();
        r.date_month = g.date.mid(3, 2).trimmed().toInt();
    }
    return r;
}

// Puts absent aspects in as 0, because the filter takes a plain array of ten integers.
std::array<int, 10> aspects_of(const GrossWageRow& g) {
    std::array<int, 10> a{};
    for (int k = 0; k < 10; ++k) a[k] = g.aspects[k].value_or(0);
    return a;
}

} // namespace

std::optional<StandingSalaryNote> read_standing_salary_note(const QString& note) {
    // Positions here count from 1, while the mid calls for days, hours and name count from 0. So
    // integer_at(13, 3) reads characters 13 to 15 and note.mid(15, 10) carries on with character
    // 16.
    auto integer_at = [&](int from, int length) { return note.mid(from - 1, length).trimmed().toInt(); };
    // The hours field ends at character 35, so a shorter note could not hold all the fields.
    if (note.size() >= 35 && note.startsWith(QStringLiteral("ST PLAT:"))) {
        return StandingSalaryNote{101, integer_at(10, 2), integer_at(13, 3), decimal_at(note.mid(15, 10)),
                                  decimal_at(note.mid(25, 10)), QStringLiteral("stálý plat")};
    }
    // The name starts at character 17, so this length leaves at least one character for it. Such a
    // note carries no days or hours, and both are set to 0.
    if (note.size() >= 17 && note.startsWith(QStringLiteral("OS OH")))
        return StandingSalaryNote{102, integer_at(10, 2), integer_at(13, 3), 0, 0, note.mid(16).trimmed()};
    return std::nullopt;
}

// Both sources pass the same filter: gross-wage rows are tested here, while read_month_rows is
// given the filter for the pay list.
std::vector<GrossOverviewRow> gross_overview_rows(store::Database& payroll, const OutputFilter& filter, int month) {
    std::vector<GrossOverviewRow> rows;
    for (const GrossWageRow& g : read_gross_wage_rows(payroll, month))
        if (filter.wants(g.employee, aspects_of(g))) rows.push_back(overview_row_of(g));
    if (payroll.tableExists(pay_list_name(month))) {
        for (const PayListRow& p : read_month_rows(payroll, filter, month)) {
            const auto salary = read_standing_salary_note(p.note);
            if (!salary) continue;
            // The block number and the date parts keep their 0, so within a column these rows sort
            // ahead of dated ones.
            GrossOverviewRow r;
            r.employee = p.employee;
            r.surname = p.surname;
            r.first_name = p.first_name;
            r.module = salary->module;
            r.column = p.column;
            r.days_worked = salary->days;
            r.hours_worked = salary->hours;
            r.centre = salary->centre;
            r.output = salary->output;
            r.amount = p.value;
            r.salary_name = salary->name;
            rows.push_back(r);
        }
    }
    QCollator czech{QLocale(QLocale::Czech, QLocale::CzechRepublic)};
    czech.setCaseSensitivity(Qt::CaseInsensitive);
    // The employee number follows the names in the comparison, so two people with the same name do
    // not have their rows mixed. Month goes before day: 12.01. compares as (1, 12) and precedes
    // 03.02. as (2, 3). Rows equal in everything stay as read, gross-wage rows before pay-list
    // ones.
    std::stable_sort(rows.begin(), rows.end(), [&](const GrossOverviewRow& a, const GrossOverviewRow& b) {
        if (filter.alphabetical) {
            if (const int c = czech.compare(a.surname, b.surname)) return c < 0;
            if (const int c = czech.compare(a.first_name, b.first_name)) return c < 0;
        }
        return std::tuple(a.employee, a.column, a.date_month, a.date_day) < std::tuple(b.employee, b.column, b.date_month, b.date_day);
    });
    return rows;
}

GrossOverviewLookups read_gross_overview_lookups(store::Database& payroll, int month, const StatutoryParameters& statutory,
                                                 const QMap<int, QString>& column_names) {
    GrossOverviewLookups l;
    l.column_names = column_names;
    if (payroll.tableExists(QStringLiteral("Ridici"))) {
        // Counts the structure rows of each column, since headings are usable only when they are
        // unambiguous. A column with two rows is left out below, and its breakdown then stays
        // empty.
        QMap<int, int> rows_of_column;
        QMap<int, std::array<QString, 4>> headings;
        store::Query q = payroll.query(QStringLiteral("SELECT Sloupec, nadpis_1, nadpis_2, nadpis_3, nadpis_4 FROM Ridici"));
        while (q.next()) {
            const int column = q.value(0).toInt();
            ++rows_of_column[column];
            headings[column] = {q.value(1).toString().trimmed(), q.value(2).toString().trimmed(), q.value(3).toString().trimmed(),
                                q.value(4).toString().trimmed()};
        }
        for (auto it = rows_of_column.cbegin(); it != rows_of_column.cend(); ++it)
            if (it.value() == 1) l.part_headings.insert(it.key(), headings.value(it.key()));
    }
    // A column number of 0 or less is skipped, so it cannot match a row.
    for (int c : {statutory.sickness_compensation_column, statutory.quarantine_compensation_column, statutory.care_compensation_column,
                  statutory.maternity_compensation_column})
        if (c > 0) l.compensation_columns << c;
    if (payroll.tableExists(QStringLiteral("Nahrady"))) {
        store::Query q = payroll.query(QStringLiteral("SELECT Id_hrube, Cislo_dokladu, Prum_hod_vydelek, Trvani_od, Trvani_do,"
                                                      " Dnu_kalendarnich, Dnu_pracovnich FROM Nahrady WHERE Mesic = ?"),
                                       {month});
        while (q.next()) {
            const store::Record r = q.record();
            // Keyed by the gross-wage row; if several records name the same one, the last one read
            // stays.
            l.compensations.insert(r.integer(QStringLiteral("Id_hrube")),
                                   QStringLiteral("Doklad %1, prům. %2 Kč, %3 - %4, kal. %5, prac. %6")
                                       .arg(r.text(QStringLiteral("Cislo_dokladu")).trimmed(),
                                            general_amount(r.number(QStringLiteral("Prum_hod_vydelek"))),
                                            r.date(QStringLiteral("Trvani_od")).toText(),
                                            r.date(QStringLiteral("Trvani_do")).toText(),
                                            general_amount(r.number(QStringLiteral("Dnu_kalendarnich"))),
                                            general_amount(r.number(QStringLiteral("Dnu_pracovnich")))));
        }
    }
    return l;
}

// The heading check comes first and covers compensations too: a compensation column without
// exactly one structure row gives an empty text. For modules 1 and 3 only the non-zero parts are
// listed, so parts of 1200, 0, 300 and 0 print the first and third with their headings.
QString gross_row_breakdown(const GrossOverviewRow& row, const GrossOverviewLookups& lookups) {
    const auto headings = lookups.part_headings.constFind(row.column);
    if (headings == lookups.part_headings.constEnd()) return {};
    if (row.module == 1 || row.module == 3) {
        QStringList parts;
        for (int k = 0; k < 4; ++k)
            if (!near_zero_amount(row.parts[k])) parts << format_grouped(row.parts[k]) + QStringLiteral("  ") + (*headings)[k];
        return parts.join(QStringLiteral(" , "));
    }
    if (row.module == 5 && lookups.compensation_columns.contains(row.column)) return lookups.compensations.value(row.block);
    return {};
}

GrossControlTotals read_gross_control_totals(store::Database& payroll, int month) {
    GrossControlTotals t;
    if (!payroll.tableExists(pay_list_name(month))) return t;
    // The table name is put in as text because SQL parameters can stand only for values.
    store::Query q = payroll.query(
        QStringLiteral("SELECT Modul, Hodnota FROM %1 WHERE Modul IN (2, 3, 4)").arg(pay_list_name(month)));
    AmountSum gross, natural, benefits;
    while (q.next()) {
        // The query admits modules 2, 3 and 4 alone, so the last branch can only be 4.
        const int module = q.value(0).toInt();
        (module == 2 ? gross : module == 3 ? natural : benefits).add(q.value(1).toDouble());
    }
    t.gross = gross.value();
    t.natural = natural.value();
    t.social_benefits = benefits.value();
    return t;
}

double rounded_column_total(double sum) { return crowns_half_even(round_decimal(sum + 0.499, 6)); }

} // namespace morvel::payroll
