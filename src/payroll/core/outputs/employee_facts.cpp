/*
 * Reads the employee cards that the monthly prints need with a single statement and offers them as
 * a list or keyed by number. The list keeps the filter's order; the lookup built from it by
 * facts_by_number has no order, so printing in sequence has to follow the list.
 */
#include "payroll/core/outputs/employee_facts.h"

#include "payroll/core/queries/employee_queries.h"
#include "platform/store/database.h"

namespace morvel::payroll {

namespace {

// Brings a date column to ISO text whether it arrives as a date or as text; "2024-03-01T00:00:00"
// becomes "2024-03-01".
QString iso_text(const QVariant& v) {
    if (v.isNull()) return {};
    return v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate) : v.toString().left(10);
}

} // namespace

std::vector<EmployeeFacts> read_employee_facts(store::Database& payroll, const OutputFilter& filter, int month) {
    // The unused-hours field comes with a structure upgrade; a folder without it counts 0.
    const bool has_hours = payroll.fieldInfo(QStringLiteral("Os_karty"), QStringLiteral("DOVOLENA_NEVYCERPANO_HOD")).type !=
                           store::FieldType::None;
    QString benefits;
    for (int m = 1; m <= 12; ++m) benefits += QStringLiteral(", Benefit%1").arg(m);
    QString aspects;
    for (int k = 1; k <= 10; ++k) aspects += QStringLiteral(", Volit_%1").arg(k);
    QVariantList params;
    // The reading loop goes by position: 0-7 are the fixed fields, 8 the unused hours, 9 the
    // average, 10-21 the benefits and 22-31 the aspects. A field added in the middle shifts every
    // index after it.
    const QString sql =
        QStringLiteral("SELECT Cislo, Prijmeni, Jmeno, pomer_od, pomer_do, Duchodce, Dovolena_nevycerpano, "
                       "Dovolena_narok, %1, %2%3%4 FROM Os_karty WHERE 1 = 1")
            .arg(has_hours ? QStringLiteral("DOVOLENA_NEVYCERPANO_HOD") : QStringLiteral("0"),
                 holiday_average_field(2, month), benefits, aspects) +
        filter.condition(QStringLiteral("Cislo"), params) + filter.order(QStringLiteral("Cislo"));
    std::vector<EmployeeFacts> facts;
    store::Query q = payroll.query(sql, params);
    while (q.next()) {
        EmployeeFacts f;
        f.number = q.value(0).toInt();
        f.surname = q.value(1).toString();
        f.first_name = q.value(2).toString();
        f.employed_from = iso_text(q.value(3));
        f.employed_to = iso_text(q.value(4));
        f.pensioner = q.value(5).toBool();
        f.holiday_days_left = q.value(6).toDouble();
        f.holiday_entitlement = q.value(7).toDouble();
        f.holiday_hours_left = q.value(8).toDouble();
        f.hourly_average = q.value(9).toDouble();
        for (int m = 0; m < 12; ++m) f.benefits[m] = q.value(10 + m).toDouble();
        for (int k = 0; k < 10; ++k) f.aspects[k] = q.value(22 + k).toInt();
        facts.push_back(f);
    }
    return facts;
}

QHash<int, EmployeeFacts> facts_by_number(const std::vector<EmployeeFacts>& facts) {
    QHash<int, EmployeeFacts> by_number;
    // If a number occurs twice, the later card replaces the earlier one.
    for (const EmployeeFacts& f : facts) by_number.insert(f.number, f);
    return by_number;
}

} // namespace morvel::payroll
