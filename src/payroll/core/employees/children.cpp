#include "payroll/core/employees/children.h"

#include "payroll/core/statutory/child_tax_credit.h"
#include "payroll/core/tables/table_rows.h"
#include "platform/store/database.h"
#include "shared/core/birth_numbers.h"

namespace morvel::payroll {

namespace {

const QString table = QStringLiteral("Deti");

QVariantHash child_values(const Child& c) {
    return {{QStringLiteral("Cislo_pracovnika"), c.employee},
            {QStringLiteral("Prijmeni"), c.surname},
            {QStringLiteral("Jmeno"), c.first_name},
            {QStringLiteral("Bydliste"), c.residence},
            {QStringLiteral("Poradi"), c.order},
            {QStringLiteral("Datum_narozeni"), c.birth_date.isNull() ? QVariant() : QVariant(c.birth_date.date())},
            {QStringLiteral("rc"), c.birth_number},
            {QStringLiteral("Odpocitatelna_dan"), c.advantage}};
}

} // namespace

ChildCheck check_child(const QString& first_name, const QString& surname, const QString& birth_number,
                       bool birth_number_left) {
    ChildCheck check;
    if (birth_number_left && !is_valid_birth_number(birth_number.trimmed())) check.suggestions << QStringLiteral("Neplatný formát českého RČ.");
    if (first_name.trimmed().isEmpty()) check.errors << QStringLiteral("Zadejte jméno.");
    if (surname.trimmed().isEmpty()) check.errors << QStringLiteral("Zadejte příjmení.");
    return check;
}

Child new_child(int employee, int month, int year) {
    Child c;
    c.employee = employee;
    c.advantage = child_tax_credit_for_month(1, month, year);
    return c;
}

QList<Child> children_of(store::Database& payroll, int employee) {
    QList<Child> list;
    store::Query q = payroll.query(
        QStringLiteral("SELECT Pocitadlo, Cislo_pracovnika, Prijmeni, Jmeno, Bydliste, Poradi, Datum_narozeni, rc, "
                       "Odpocitatelna_dan FROM Deti WHERE Cislo_pracovnika = ? ORDER BY UPPER(rc), Pocitadlo"),
        {employee});
    while (q.next())
        list << Child{q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toString(), q.value(3).toString(),
                      q.value(4).toString(), q.value(5).toInt(), DateValue::fromDate(q.value(6).toDate()),
                      q.value(7).toString(), q.value(8).toInt()};
    return list;
}

qint64 save_child(store::Database& payroll, const Child& child) {
    if (child.id == 0) return payroll.insert(table, child_values(child));
    update_row(payroll, table, child.id, child_values(child));
    return child.id;
}

void delete_child(store::Database& payroll, qint64 id) {
    payroll.exec(QStringLiteral("DELETE FROM Deti WHERE Pocitadlo = ?"), {id});
}

int children_advantage(store::Database& payroll, int employee) {
    return payroll.scalar(QStringLiteral("SELECT COALESCE(SUM(Odpocitatelna_dan), 0) FROM Deti WHERE Cislo_pracovnika = ?"),
                          {employee})
        .toInt();
}

} // namespace morvel::payroll
