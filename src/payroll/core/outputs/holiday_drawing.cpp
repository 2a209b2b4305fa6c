/*
 * Builds a yearly table of holiday per employee: entitlement, days and hours drawn in each month,
 * and what is left. Employee cards give the rows, then the pay-list sums of the twelve months are
 * added to them, and only at the end can the filter for something left be applied. The dataset
 * function lays the finished rows out by field name, and the two text functions put the same
 * filter into words.
 */
#include "payroll/core/outputs/holiday_drawing.h"

#include "payroll/core/queries/pay_list_sums.h"
#include "platform/store/database.h"
#include "shared/core/amounts.h"

#include <QHash>

namespace morvel::payroll {

namespace {

// Applied after each addition and subtraction, so binary remainders do not build up and a balance
// that is used up compares equal to 0.
double hundredths(double x) { return round_to(2, false, x); }

} // namespace

QList<HolidayDrawingRow> holiday_drawing(store::Database& payroll, const HolidayDrawingFilter& filter) {
    // The column need not exist in the table. A constant 0 then takes its place in the query, so
    // the positions of the result stay the same.
    const bool has_hours_left =
        payroll.fieldInfo(QStringLiteral("Os_karty"), QStringLiteral("DOVOLENA_NEVYCERPANO_HOD")).type != store::FieldType::None;
    // The condition that is always true lets each filter be appended with AND, in any combination.
    QString sql = QStringLiteral("SELECT Cislo, Prijmeni, Jmeno, Titul, Stredisko, Dovolena_nevycerpano, Dovolena_narok, %1 "
                                 "FROM Os_karty WHERE 1 = 1")
                      .arg(has_hours_left ? QStringLiteral("DOVOLENA_NEVYCERPANO_HOD") : QStringLiteral("0"));
    QVariantList params;
    if (filter.employees == HolidayDrawingFilter::Employees::Range) {
        sql += QStringLiteral(" AND Cislo >= ? AND Cislo <= ?");
        params << filter.from << filter.to;
    }
    if (filter.by_centre) {
        // A card without a centre counts as centre 0, so a range starting at 0 includes it.
        // Parameters must be added in the order of their question marks.
        sql += QStringLiteral(" AND COALESCE(Stredisko, 0) >= ? AND COALESCE(Stredisko, 0) <= ?");
        params << filter.centre_from << filter.centre_to;
    }
    sql += QStringLiteral(" ORDER BY Cislo, Pocitadlo");

    QList<HolidayDrawingRow> rows;
    QHash<int, QList<int>> by_number;  // a number twice on the cards gets its drawing twice, as rows of a table would
    store::Query cards = payroll.query(sql, params);
    while (cards.next()) {
        HolidayDrawingRow row;
        row.number = cards.value(0).toInt();
        row.surname = cards.value(1).toString();
        row.first_name = cards.value(2).toString();
        const QString title = cards.value(3).toString().trimmed();
        if (!title.isEmpty()) row.first_name += QStringLiteral(", ") + title;
        row.centre = cards.value(4).toInt();
        row.entitlement_days = cards.value(5).toDouble();
        row.entitlement_hours = cards.value(6).toDouble() + cards.value(7).toDouble();
        // The size before appending is the index the new row will get. These indexes are used
        // below, so rows must not be reordered or removed before the months are added.
        by_number[row.number] << rows.size();
        rows << row;
    }
    for (int month = 1; month <= 12; ++month) {
        // One set of sums for each month, from that month to the same month, which keeps the
        // monthly figures separate.
        const PayListSums sums(payroll, month, month);
        if (sums.employeeCount() == 0) continue;
        for (auto it = by_number.cbegin(); it != by_number.cend(); ++it) {
            const double days = sums.sum(it.key(), 71), hours = sums.sum(it.key(), 72);
            // Cards sharing a number each receive the full drawing; it is not divided between
            // them.
            for (int index : it.value()) {
                HolidayDrawingRow& row = rows[index];
                row.days[month - 1] = days;
                row.hours[month - 1] = hours;
                row.drawn_days = hundredths(row.drawn_days + days);
                row.drawn_hours = hundredths(row.drawn_hours + hours);
            }
        }
    }
    QList<HolidayDrawingRow> shown;
    for (HolidayDrawingRow& row : rows) {
        row.left_days = hundredths(row.entitlement_days - row.drawn_days);
        row.left_hours = hundredths(row.entitlement_hours - row.drawn_hours);
        // Overdrawn holiday also counts as something left: 20 days less 22.5 gives -2.5, and the
        // row stays. For the other choices the balance does not matter.
        if (filter.employees != HolidayDrawingFilter::Employees::WithSomethingLeft || row.left_days != 0 || row.left_hours != 0)
            shown << row;
    }
    return shown;
}

// Values are matched to fields by position, so both lists must change together: 4 card fields, 24
// monthly ones in day and hour pairs, and 6 totals. The field D1 takes days[0].
std::shared_ptr<report::MemoryDataset> holiday_drawing_dataset(const QList<HolidayDrawingRow>& rows) {
    QStringList fields{QStringLiteral("CISLO"), QStringLiteral("PRIJMENI"), QStringLiteral("JMENO"), QStringLiteral("STREDISKO")};
    for (int m = 1; m <= 12; ++m) fields << QStringLiteral("D%1").arg(m) << QStringLiteral("H%1").arg(m);
    fields << QStringLiteral("NAROK_D") << QStringLiteral("NAROK_H") << QStringLiteral("CERPANO_D") << QStringLiteral("CERPANO_H")
           << QStringLiteral("ZBYVA_D") << QStringLiteral("ZBYVA_H");
    auto data = std::make_shared<report::MemoryDataset>(fields);
    for (const HolidayDrawingRow& r : rows) {
        QVariantList values{r.number, r.surname, r.first_name, r.centre};
        for (int m = 0; m < 12; ++m) values << r.days[m] << r.hours[m];
        values << r.entitlement_days << r.entitlement_hours << r.drawn_days << r.drawn_hours << r.left_days << r.left_hours;
        data->add_row(values);
    }
    return data;
}

// The range case leaves the switch and is worded below it, so the function returns a text on every
// path.
QString holiday_drawing_employee_text(const HolidayDrawingFilter& filter) {
    switch (filter.employees) {
    case HolidayDrawingFilter::Employees::WithSomethingLeft: return QStringLiteral("jen pracovníci, kterým něco zbývá");
    case HolidayDrawingFilter::Employees::All: return QStringLiteral("všichni pracovníci");
    case HolidayDrawingFilter::Employees::Range: break;
    }
    return QStringLiteral("rozsah pracovníků od %1 do %2").arg(filter.from).arg(filter.to);
}

// Centre limits are mentioned only when the filter uses them, as in the query.
QString holiday_drawing_centre_text(const HolidayDrawingFilter& filter) {
    return filter.by_centre ? QStringLiteral("rozsah kmenových středisek od %1 do %2").arg(filter.centre_from).arg(filter.centre_to)
                            : QStringLiteral("všechna kmenová střediska");
}

} // namespace morvel::payroll
