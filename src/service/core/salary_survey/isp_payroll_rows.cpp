/*
 * Loads the payroll rows of a range of employees for months 1 to last_month in the constructor,
 * grouped by employee number, and of() then hands them out without touching the database.
 * Gross-wage and pay-list rows come from one table per month, compensations from the single table
 * Nahrady. The tables are checked before a row is read, so a missing kind stops the run with an
 * ActionError.
 */
#include "service/core/salary_survey/isp_payroll_rows.h"

#include "payroll/core/tables/payroll_tables.h"
#include "platform/store/database.h"
#include "shared/core/action_error.h"

namespace morvel::service {

namespace {

// Months without a table are skipped, so tables and months run in step but an index is not the
// month less one. With tables for months 1 and 3, index 1 stands for month 3.
QStringList existing_months(store::Database& payroll, const QString& stem, int last_month, QList<int>& months) {
    QStringList tables;
    for (int m = 1; m <= last_month; ++m) {
        const QString table = payroll::month_table_name(stem, m);
        if (!payroll.tableExists(table)) continue;
        tables << table;
        months << m;
    }
    return tables;
}

} // namespace

IspPayrollRows::IspPayrollRows(store::Database& payroll, int last_month, int from, int to) {
    QList<int> gross_months;
    const QStringList gross = existing_months(payroll, QStringLiteral("Hrube"), last_month, gross_months);
    QList<int> pay_months;
    const QStringList pay = existing_months(payroll, QStringLiteral("Listin"), last_month, pay_months);
    if (pay.isEmpty())
        throw ActionError(QStringLiteral("Za sledované období 1 až %1 není žádná výplatní listina - nelze zpracovat.")
                              .arg(last_month));
    if (gross.isEmpty())
        throw ActionError(QStringLiteral("Za sledované období 1 až %1 není žádná tabulka hrubých mezd - nelze zpracovat.")
                              .arg(last_month));
    if (!payroll.tableExists(QStringLiteral("Nahrady")))
        throw ActionError(QStringLiteral("Ve složce mezd chybí tabulka náhrad Nahrady.db - nelze zpracovat."));

    const QVariantList range{from, to};
    for (const QString& table : gross) {
        // The table name is put in as text because SQL cannot bind an identifier; the employee
        // numbers are bound, and BETWEEN includes both ends.
        store::Query q = payroll.query(QStringLiteral("SELECT Cislo_pracovnika, Modul, Sloupec, Dny_neod, Hod_neod, Text FROM %1"
                                                      " WHERE Cislo_pracovnika BETWEEN ? AND ?")
                                           .arg(table),
                                       range);
        while (q.next())
            rows_[q.value(0).toInt()].gross.push_back(
                {q.value(1).toInt(), q.value(2).toInt(), q.value(3).toDouble(), q.value(4).toDouble(), q.value(5).toString()});
    }
    for (qsizetype i = 0; i < pay.size(); ++i) {
        store::Query q = payroll.query(QStringLiteral("SELECT Cislo_pracovnika, Modul, Sloupec, Hodnota, Poznamka FROM %1"
                                                      " WHERE Cislo_pracovnika BETWEEN ? AND ?")
                                           .arg(pay[i]),
                                       range);
        // The SELECT has no month column, so the month is taken from the table being read.
        while (q.next())
            rows_[q.value(0).toInt()].pay.push_back({pay_months[i], q.value(1).toInt(), q.value(2).toInt(),
                                                     q.value(3).toDouble(), q.value(4).toString()});
    }
    // This table holds several months, so Mesic cuts off those after the period. Pocitadlo sets
    // the order in which an employee's compensations are stored.
    store::Query q = payroll.query(QStringLiteral("SELECT Cislo_pracovnika, Dnu_pracovnich, Celkova_nahrada, Fond_A, Fond_B,"
                                                  " Fond_C FROM Nahrady WHERE Cislo_pracovnika BETWEEN ? AND ?"
                                                  " AND Mesic <= ? AND Typ_nahrady = 0 ORDER BY Pocitadlo"),
                                   {from, to, last_month});
    while (q.next())
        rows_[q.value(0).toInt()].compensations.push_back(
            {q.value(1).toDouble(), q.value(2).toDouble(), {q.value(3).toString(), q.value(4).toString(), q.value(5).toString()}});
}

// An employee without rows gets none_ instead of an error. The reference points into this object
// and must not outlive it.
const IspEmployeeRows& IspPayrollRows::of(int employee) const {
    const auto it = rows_.find(employee);
    return it == rows_.end() ? none_ : it->second;
}

} // namespace morvel::service
