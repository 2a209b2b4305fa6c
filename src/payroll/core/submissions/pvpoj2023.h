#pragma once
#include "payroll/core/submissions/statement_lines.h"
#include "payroll/core/submissions/statement_settings.h"

#include <QByteArray>
#include <QDate>
#include <QString>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

// The figures of the statement of 2016 to 2024 as its window shows them, as text: the user may
// overwrite any of them before the file is written.
struct Pvpoj2023Fields {
    QString base;              // scUhrnVymZakl, kinds 1 to 4
    QString employee_premium;  // scPojZamce
    QString employer_premium;  // scPojZamtele, kinds 1 to 5
    QString quarantine_count;  // scKarantenaPocet
    QString quarantine_total;  // scKarantenaSoucet, a fraction with the decimal comma
    QString discount_rows;     // lbSlevaPocet
    QString discount_base;     // lbSlevaZaklad
    QString discount;          // lbSlevaSleva
};

// The employer's rate of the month: the settings record's until June 2019, proc_soc2 after.
double employer_rate_2016_to_2024(int month, int year, double record_rate, double proc_soc2);

// The figures of the month's pay list, which must exist.
Pvpoj2023Fields pvpoj2023_fields(store::Database& payroll, int month, double employer_rate);
// All zeros, for a month without its pay list.
Pvpoj2023Fields pvpoj2023_zeros();

// The document; a typed figure its element would not take refuses it (StatementError naming the
// field and its edit), as a value of the settings does.
QByteArray pvpoj2023_document(const StatementSettings& settings, const Pvpoj2023Fields& fields, int month, int year,
                              const QDate& today);

// "Přehled o výši pojistného 7.1.2024.xml"
QString pvpoj2023_file_name(const QDate& today);

} // namespace morvel::payroll
