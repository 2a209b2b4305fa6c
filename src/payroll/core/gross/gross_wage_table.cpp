#include "payroll/core/gross/gross_wage_table.h"

#include "payroll/core/tables/payroll_tables.h"
#include "platform/store/database.h"
#include "platform/store/query.h"
#include "shared/core/action_error.h"

#include <QHash>
#include <QVariantHash>

namespace morvel::payroll {

namespace {

const QStringList day_hour_fields{QStringLiteral("Dny_od"), QStringLiteral("Dny_neod"),
                                  QStringLiteral("Hod_od"), QStringLiteral("Hod_neod"),
                                  QStringLiteral("Hod_vedl")};

template <typename T> QVariant blank_or(const std::optional<T>& v) {
    return v ? QVariant::fromValue(*v) : QVariant();
}

std::optional<double> number_of(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return std::nullopt;
    return v.toDouble();
}

std::optional<int> integer_of(const QVariant& v) {
    if (v.isNull() || !v.isValid()) return std::nullopt;
    return v.toInt();
}

template <typename Row> auto day_hour_slots(Row& r) {
    return std::array{&r.days_worked, &r.days_not_worked, &r.hours_worked, &r.hours_not_worked,
                      &r.hours_secondary};
}

QString aspect_field(int i) {
    return QStringLiteral("Volit_%1").arg(i + 1);
}
QString value_field(int i) {
    return QStringLiteral("Kc%1").arg(i + 1);
}

QVariantHash fields_of(const GrossWageRow& row) {
    QVariantHash v{{QStringLiteral("Mesic"), row.month},
                   {QStringLiteral("Cislo_pracovnika"), row.employee},
                   {QStringLiteral("Prijmeni"), row.surname.left(30)},
                   {QStringLiteral("Jmeno"), row.first_name.left(20)},
                   {QStringLiteral("Modul"), row.module},
                   {QStringLiteral("Sloupec"), row.column},
                   {QStringLiteral("Sloupec_slovy"), row.column_name.left(30)},
                   {QStringLiteral("Datum"), row.date.isEmpty() ? QVariant() : QVariant(row.date.left(6))},
                   {QStringLiteral("Stredisko"), blank_or(row.cost_centre)},
                   {QStringLiteral("Vykon"), blank_or(row.output)},
                   {QStringLiteral("Stroj"), blank_or(row.machine)},
                   {QStringLiteral("Kc_cel"), blank_or(row.amount)},
                   {QStringLiteral("Text"), row.text.isEmpty() ? QVariant() : QVariant(row.text.left(60))}};
    const auto day_hours = day_hour_slots(row);
    for (int i = 0; i < 5; ++i)
        v.insert(day_hour_fields[i], blank_or(*day_hours[i]));
    for (int i = 0; i < 4; ++i)
        v.insert(value_field(i), blank_or(row.values[i]));
    for (int i = 0; i < 10; ++i)
        v.insert(aspect_field(i), blank_or(row.aspects[i]));
    return v;
}

GrossWageRow gross_row_of(const store::Query& q) {
    GrossWageRow r;
    r.id = q.value(QStringLiteral("Pocitadlo")).toLongLong();
    r.month = q.value(QStringLiteral("Mesic")).toInt();
    r.employee = q.value(QStringLiteral("Cislo_pracovnika")).toInt();
    r.surname = q.value(QStringLiteral("Prijmeni")).toString();
    r.first_name = q.value(QStringLiteral("Jmeno")).toString();
    r.module = q.value(QStringLiteral("Modul")).toInt();
    r.column = q.value(QStringLiteral("Sloupec")).toInt();
    r.column_name = q.value(QStringLiteral("Sloupec_slovy")).toString();
    const auto day_hours = day_hour_slots(r);
    for (int i = 0; i < 5; ++i)
        *day_hours[i] = number_of(q.value(day_hour_fields[i]));
    r.date = q.value(QStringLiteral("Datum")).toString();
    r.cost_centre = integer_of(q.value(QStringLiteral("Stredisko")));
    r.output = integer_of(q.value(QStringLiteral("Vykon")));
    r.machine = integer_of(q.value(QStringLiteral("Stroj")));
    for (int i = 0; i < 4; ++i)
        r.values[i] = number_of(q.value(value_field(i)));
    r.amount = number_of(q.value(QStringLiteral("Kc_cel")));
    r.text = q.value(QStringLiteral("Text")).toString();
    for (int i = 0; i < 10; ++i)
        r.aspects[i] = integer_of(q.value(aspect_field(i)));
    return r;
}

QHash<int, double> totals(store::Query q) {
    QHash<int, double> sums;
    while (q.next())
        sums.insert(q.value(0).toInt(), q.value(1).toDouble());
    return sums;
}

} // namespace

QString gross_wage_table_name(int month) {
    return month_table_name(QStringLiteral("Hrube"), month);
}

bool ensure_gross_wage_table(store::Database& payroll, int month) {
    return create_table_if_missing(payroll, month_table_layout(QStringLiteral("Hrube"), month));
}

void stamp_employee(store::Database& payroll, GrossWageRow& row) {
    QStringList fields{QStringLiteral("Prijmeni"), QStringLiteral("Jmeno")};
    for (int i = 0; i < 10; ++i)
        fields << aspect_field(i);
    store::Query q =
        payroll.query(QStringLiteral("SELECT %1 FROM Os_karty WHERE Cislo = ? ORDER BY Pocitadlo")
                          .arg(fields.join(QLatin1Char(','))),
                      {row.employee});
    if (!q.next()) return;
    row.surname = q.value(0).toString();
    row.first_name = q.value(1).toString();
    for (int i = 0; i < 10; ++i)
        row.aspects[i] = integer_of(q.value(2 + i));
}

void append_gross_wage_row(store::Database& payroll, GrossWageRow& row) {
    const QString table = gross_wage_table_name(row.month);
    payroll.transaction([&] { row.id = payroll.insert(table, fields_of(row)); }, {table});
}

void update_gross_wage_row(store::Database& payroll, const GrossWageRow& row) {
    const QVariantHash values = fields_of(row);
    QStringList sets;
    QVariantList params;
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        sets << QStringLiteral("\"%1\" = ?").arg(it.key());
        params << it.value();
    }
    params << row.id;
    const QString table = gross_wage_table_name(row.month);
    payroll.transaction(
        [&] {
            if (payroll.exec(QStringLiteral("UPDATE %1 SET %2 WHERE Pocitadlo = ?")
                                 .arg(table, sets.join(QStringLiteral(", "))),
                             params) == 0)
                throw ActionError(QStringLiteral("Záznam byl pravděpodobně již smazán."));
        },
        {table});
}

GrossWageRow read_gross_wage_row(store::Database& payroll, int month, qint64 id) {
    store::Query q = payroll.query(
        QStringLiteral("SELECT * FROM %1 WHERE Pocitadlo = ?").arg(gross_wage_table_name(month)), {id});
    if (!q.next()) throw ActionError(QStringLiteral("Záznam byl pravděpodobně již smazán."));
    return gross_row_of(q);
}

QList<GrossWageRow> read_gross_wage_rows(store::Database& payroll, int month) {
    QList<GrossWageRow> rows;
    if (!payroll.tableExists(gross_wage_table_name(month))) return rows;
    store::Query q = payroll.query(
        QStringLiteral("SELECT * FROM %1 ORDER BY Pocitadlo").arg(gross_wage_table_name(month)));
    while (q.next())
        rows << gross_row_of(q);
    return rows;
}

void delete_gross_wage_row(store::Database& payroll, int month, qint64 id) {
    const GrossWageRow row = read_gross_wage_row(payroll, month, id);
    const bool with_register = row.module == 5 && payroll.tableExists(QStringLiteral("Nahrady"));
    QStringList tables{gross_wage_table_name(month)};
    if (with_register) tables << QStringLiteral("Nahrady");
    payroll.transaction(
        [&] {
            if (with_register)
                payroll.exec(QStringLiteral("DELETE FROM Nahrady WHERE Id_hrube = ? AND Mesic = ?"),
                             {id, month});
            payroll.exec(QStringLiteral("DELETE FROM %1 WHERE Pocitadlo = ?").arg(tables.front()), {id});
        },
        tables);
}

QList<GrossWageSum> gross_wage_sums(store::Database& payroll, int month) {
    QList<GrossWageSum> sums;
    if (!payroll.tableExists(gross_wage_table_name(month))) return sums;
    store::Query q = payroll.query(
        QStringLiteral(
            "SELECT Cislo_pracovnika, Modul, Sloupec, TOTAL(Kc_cel), TOTAL(Dny_od), TOTAL(Dny_neod),"
            " TOTAL(Hod_od), TOTAL(Hod_neod), TOTAL(Hod_vedl) FROM %1"
            " GROUP BY Cislo_pracovnika, Modul, Sloupec ORDER BY Cislo_pracovnika, Sloupec, Modul")
            .arg(gross_wage_table_name(month)));
    while (q.next())
        sums << GrossWageSum{q.value(0).toInt(),    q.value(1).toInt(),    q.value(2).toInt(),
                             q.value(3).toDouble(), q.value(4).toDouble(), q.value(5).toDouble(),
                             q.value(6).toDouble(), q.value(7).toDouble(), q.value(8).toDouble()};
    return sums;
}

QHash<int, double> gross_totals_by_employee(store::Database& payroll, int month) {
    if (!payroll.tableExists(gross_wage_table_name(month))) return {};
    return totals(payroll.query(
        QStringLiteral("SELECT Cislo_pracovnika, TOTAL(Kc_cel) FROM %1 GROUP BY Cislo_pracovnika")
            .arg(gross_wage_table_name(month))));
}

QHash<int, double> gross_totals_by_column(store::Database& payroll, int month, int employee) {
    if (!payroll.tableExists(gross_wage_table_name(month))) return {};
    return totals(
        payroll.query(QStringLiteral("SELECT Sloupec, TOTAL(Kc_cel) FROM %1 WHERE Cislo_pracovnika = ?"
                                     " GROUP BY Sloupec")
                          .arg(gross_wage_table_name(month)),
                      {employee}));
}

} // namespace morvel::payroll
