#pragma once
#include "payroll/core/submissions/statement_lines.h"
#include "payroll/core/submissions/statement_settings.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <array>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

// The figures of the statements of 2010 to 2015 as their windows show them, as text the user may
// overwrite. Employees of kind 5 took part in pension savings in those years.
struct Pvpoj2013Fields {
    QString employees;          // scPocetZamestnancuCelkem, shown and printed only
    QString without_base;       // scPojBezZaklad, kinds 1 to 4
    QString without_premium;    // scPojBezCastka
    QString with_base;          // scPojSZaklad, kind 5
    QString with_premium;       // scPojSCastka
    QString employer_base;      // scPojZamteleZaklad, kinds 1 to 5
    QString employer_premium;   // scPojZamteleCastka, 25 %
    QString compensation;       // scNahradaNeschop, 2010 to 2014 only
    QString compensation_half;  // scNahradaNeschopPolovina
};

// A figure's edit in the window, its label and whether the statement of 2015 has it as well.
struct Pvpoj2013Figure {
    const char* edit;
    const char* label;
    QString Pvpoj2013Fields::*value;
    bool year_2015;
};
// The figures the files carry, each a whole amount of crowns, in the window's order.
const std::array<Pvpoj2013Figure, 8>& pvpoj2013_figures();

// What decides the wage compensation of 2010 to 2014: summed in 2010 and with the increased rate
// ("2 = zvýšená"), from the four compensation columns of module 5 (0 names none).
struct CompensationRule {
    int rate_code = 1;
    std::array<int, 4> columns{};
};

Pvpoj2013Fields pvpoj2013_fields(store::Database& payroll, int month, int year, const CompensationRule& rule);
Pvpoj2013Fields pvpoj2013_zeros();
// The half of a compensation as typed, rounded up; empty when it is no whole number.
QString compensation_half(const QString& compensation);

// The documents of the two generations; a typed figure that is no amount of crowns refuses it
// (StatementError naming the field and its edit), as a value of the settings does.
QByteArray pvpoj2013_document(const StatementSettings& settings, const Pvpoj2013Fields& fields, int month, int year,
                              int rate_code, const QDate& today);
QByteArray pvpoj2015_document(const StatementSettings& settings, const Pvpoj2013Fields& fields, int month, int year,
                              const QDate& today);

// "PVPOJ_20140131_154502.xml" and "PPVPOJ_7.1.2015.xml"
QString pvpoj2013_file_name(const QDateTime& now);
QString pvpoj2015_file_name(const QDate& today);

} // namespace morvel::payroll
