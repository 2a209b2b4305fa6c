#include "payroll/core/attendance/attendance.h"

#include "payroll/core/tables/payroll_tables.h"
#include "platform/store/database.h"
#include "shared/core/amounts.h"
#include "shared/core/dates.h"

namespace morvel::payroll {

namespace {

QString day_columns(const QString& prefix, const QString& alias) {
    QStringList columns;
    for (int day = 1; day <= 31; ++day) columns << QStringLiteral("%1.%2%3").arg(alias, prefix).arg(day);
    return columns.join(QStringLiteral(", "));
}

} // namespace

QStringList attendance_code_legend() {
    return {QStringLiteral("A - absence neomluvená"),
            QStringLiteral("B - náhrada svátek"),
            QStringLiteral("C - celodenní čekání na práci"),
            QStringLiteral("D - dovolená"),
            QStringLiteral("N - nemoc"),
            QStringLiteral("O - ošetřování člena rodiny, lázeňská péče \napod."),
            QStringLiteral("P - paragraf"),
            QStringLiteral("S - svátky a dny pracovního klidu"),
            QStringLiteral("T - studium"),
            QStringLiteral("E - školení"),
            QStringLiteral("U - pracovní úraz a nemoc z povolání"),
            QStringLiteral("V - pracovní volno bez náhrady mzdy"),
            QStringLiteral("Z - překážky z důvodu obecného zájmu"),
            QStringLiteral("X - ostatní, náhradní volno")};
}

bool is_attendance_code(QChar c) { return c == QLatin1Char(' ') || attendance_codes.contains(c.toUpper()); }

void recount_attendance(AttendanceMonth& month, int days) {
    AmountSum hours;
    month.days_worked = 0;
    month.days_not_worked = 0;
    for (int d = 0; d < days && d < 31; ++d) {
        hours.add(month.hours[d]);
        if (month.hours[d] > 0 || month.codes[d].trimmed().toUpper() == QLatin1String("S"))
            ++month.days_worked;
        else
            ++month.days_not_worked;
    }
    month.sum_hours = hours.value();
}

void ensure_attendance_table(store::Database& payroll) {
    create_table_if_missing(payroll, payroll_table(QStringLiteral("Dochazka")).layout());
}

QList<AttendanceRow> attendance_rows(store::Database& payroll, int month, const AttendanceFilter& filter) {
    QString sql = QStringLiteral("SELECT k.Cislo, k.Prijmeni, k.Jmeno, d.Pocitadlo, %1, %2, d.Poznamka, d.Suma_hod,"
                                 " d.Suma_odprac, d.Suma_neodprac FROM Os_karty k LEFT OUTER JOIN Dochazka d"
                                 " ON d.Cislo_pracovnika = k.Cislo AND d.Mesic = ? WHERE 1 = 1")
                      .arg(day_columns(QStringLiteral("Hod"), QStringLiteral("d")), day_columns(QStringLiteral("Typ"), QStringLiteral("d")));
    QVariantList params{month};
    bool number_ok = false;
    const int number = filter.number.trimmed().toInt(&number_ok);
    if (!filter.number.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND k.Cislo = ?");
        params << (number_ok ? number : -1);
    }
    if (!filter.surname.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND INSTR(UPPER(COALESCE(k.Prijmeni, '')), UPPER(?)) > 0");
        params << filter.surname.trimmed();
    }
    sql += QStringLiteral(" ORDER BY k.Cislo, k.Pocitadlo, d.Pocitadlo");
    QList<AttendanceRow> rows;
    store::Query q = payroll.query(sql, params);
    while (q.next()) {
        AttendanceRow row;
        row.number = q.value(0).toInt();
        // An employee and month with more rows show the first, as a join's look-up finds it.
        if (!rows.isEmpty() && rows.last().number == row.number) continue;
        row.worker = q.value(1).toString() + QLatin1Char(' ') + q.value(2).toString();
        row.recorded = !q.value(3).isNull();
        for (int d = 0; d < 31; ++d) {
            row.month.hours[d] = q.value(4 + d).toDouble();
            row.month.codes[d] = q.value(35 + d).toString();
        }
        row.month.note = q.value(66).toString();
        row.month.sum_hours = q.value(67).toDouble();
        row.month.days_worked = q.value(68).toInt();
        row.month.days_not_worked = q.value(69).toInt();
        rows << row;
    }
    return rows;
}

void save_attendance(store::Database& payroll, int employee, int month, const AttendanceMonth& values) {
    ensure_attendance_table(payroll);
    QVariantList params;
    QStringList columns{QStringLiteral("Cislo_pracovnika"), QStringLiteral("Mesic")};
    params << employee << month;
    for (int d = 0; d < 31; ++d) {
        columns << QStringLiteral("Hod%1").arg(d + 1);
        params << values.hours[d];
    }
    for (int d = 0; d < 31; ++d) {
        columns << QStringLiteral("Typ%1").arg(d + 1);
        params << values.codes[d].trimmed().toUpper().left(1);
    }
    columns << QStringLiteral("Poznamka") << QStringLiteral("Suma_hod") << QStringLiteral("Suma_odprac")
            << QStringLiteral("Suma_neodprac");
    params << values.note << values.sum_hours << values.days_worked << values.days_not_worked;
    payroll.transaction(
        [&] {
            const int existing = payroll.scalar(QStringLiteral("SELECT COUNT(*) FROM Dochazka WHERE Cislo_pracovnika = ? AND Mesic = ?"),
                                                {employee, month})
                                     .toInt();
            if (existing == 0) {
                QStringList marks;
                for (int i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
                payroll.exec(QStringLiteral("INSERT INTO Dochazka (%1) VALUES (%2)").arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                             params);
                return;
            }
            QStringList sets;
            for (const QString& c : columns.mid(2)) sets << c + QStringLiteral(" = ?");
            QVariantList update = params.mid(2);
            update << employee << month;
            payroll.exec(QStringLiteral("UPDATE Dochazka SET %1 WHERE Cislo_pracovnika = ? AND Mesic = ?").arg(sets.join(QStringLiteral(", "))),
                         update);
        },
        {QStringLiteral("Dochazka")});
}

std::shared_ptr<report::MemoryDataset> attendance_dataset(const QList<AttendanceRow>& rows) {
    QStringList fields{QStringLiteral("Cislo"), QStringLiteral("Pracovnik")};
    for (int d = 1; d <= 31; ++d) fields << QStringLiteral("Hod%1").arg(d);
    for (int d = 1; d <= 31; ++d) fields << QStringLiteral("Typ%1").arg(d);
    fields << QStringLiteral("Poznamka") << QStringLiteral("Suma_hod") << QStringLiteral("Suma_odprac") << QStringLiteral("Suma_neodprac");
    auto data = std::make_shared<report::MemoryDataset>(fields);
    for (const AttendanceRow& r : rows) {
        QVariantList values{r.number, r.worker};
        for (int d = 0; d < 31; ++d) values << (r.recorded ? QVariant(r.month.hours[d]) : QVariant());
        for (int d = 0; d < 31; ++d) values << r.month.codes[d];
        values << r.month.note;
        if (r.recorded)
            values << r.month.sum_hours << r.month.days_worked << r.month.days_not_worked;
        else
            values << QVariant() << QVariant() << QVariant();
        data->add_row(values);
    }
    return data;
}

QString attendance_period(int month, int year) {
    QString text = month_name(month, year);
    if (!text.isEmpty()) text[0] = text[0].toUpper();
    return text;
}

} // namespace morvel::payroll
