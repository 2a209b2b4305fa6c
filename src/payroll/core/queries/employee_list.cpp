/*
 * Reads the employee cards for the picker, narrowed by what the user typed and sorted as chosen.
 * The statement is put together in steps: the columns, then a condition with its bound values,
 * then the order. The result is copied by column name into plain rows, which no longer depend on
 * the query.
 */
#include "payroll/core/queries/employee_list.h"

#include "platform/store/database.h"
#include "platform/store/query.h"

namespace morvel::payroll {

QList<EmployeeListRow> employee_list(store::Database& payroll, const QString& filter, EmployeeOrder order) {
    QString sql = QStringLiteral("SELECT Pocitadlo, Cislo, Prijmeni, Jmeno, Prijmeni_puvodni, rc, Ulice, PSC, Bydliste,"
                                 " narozen, pomer_od, pomer_do FROM Os_karty");
    QVariantList params;
    const QString text = filter.trimmed();
    bool whole = false;
    // The whole text must convert: "12" looks for card number 12, while "12a", or a number too
    // large for an int, is searched for in the names.
    const int number = text.toInt(&whole);
    if (!text.isEmpty()) {
        // The typed text is a bound value, never a part of the statement.
        if (whole) {
            sql += QStringLiteral(" WHERE Cislo = ?");
            params << number;
        } else {
            // With instr the characters % and _ have no special meaning, as they would with LIKE.
            // The two placeholders need the text bound twice.
            sql += QStringLiteral(" WHERE instr(UPPER(Prijmeni), UPPER(?)) > 0 OR instr(UPPER(Jmeno), UPPER(?)) > 0");
            params << text << text;
        }
    }
    // Pocitadlo comes last in each order, so cards with equal names, numbers or dates keep a fixed
    // sequence.
    switch (order) {
    case EmployeeOrder::Number: sql += QStringLiteral(" ORDER BY Cislo, Pocitadlo"); break;
    case EmployeeOrder::SurnameFirst: sql += QStringLiteral(" ORDER BY Prijmeni, Jmeno, Pocitadlo"); break;
    case EmployeeOrder::FirstNameFirst: sql += QStringLiteral(" ORDER BY Jmeno, Prijmeni, Pocitadlo"); break;
    case EmployeeOrder::BirthDate: sql += QStringLiteral(" ORDER BY narozen, Pocitadlo"); break;
    }
    QList<EmployeeListRow> rows;
    store::Query q = payroll.query(sql, params);
    while (q.next()) {
        const store::Record r = q.record();
        EmployeeListRow row;
        row.counter = r.value(QStringLiteral("Pocitadlo")).toLongLong();
        row.number = r.integer(QStringLiteral("Cislo"));
        row.surname = r.text(QStringLiteral("Prijmeni"));
        row.first_name = r.text(QStringLiteral("Jmeno"));
        row.original_surname = r.text(QStringLiteral("Prijmeni_puvodni"));
        row.birth_number = r.text(QStringLiteral("rc"));
        row.street = r.text(QStringLiteral("Ulice"));
        row.postcode = r.text(QStringLiteral("PSC"));
        row.town = r.text(QStringLiteral("Bydliste"));
        row.born = r.date(QStringLiteral("narozen"));
        row.employed_from = r.date(QStringLiteral("pomer_od"));
        row.employed_to = r.date(QStringLiteral("pomer_do"));
        rows << row;
    }
    return rows;
}

// The separators are written even when a part is empty, so a card without any address gives a
// comma and two spaces.
QString employee_address(const EmployeeListRow& row) {
    return row.street + QStringLiteral(", ") + row.postcode + QLatin1Char(' ') + row.town;
}

} // namespace morvel::payroll
