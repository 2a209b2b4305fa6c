#pragma once
#include <QString>
#include <QStringList>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

// The printed statement of premiums and benefits of the years before 2010, its fields as text the
// user may overwrite; the totals follow what is typed.
struct StatementBefore2010 {
    QString employees;            // scPocetZamestnancuCelkem
    QString sickness_base;        // scPojistneNemocZaklad, every kind but 3
    QString sickness_premium;     // scPojistneNemocCastka
    QString pension_base;         // scPojistneDuchodZaklad, kind 3
    QString pension_premium;      // scPojistneDuchodCastka
    QString total;                // scPojistneCelkem
    QString discounted;           // scPocetZamestnancuSlevy
    QString discounts;            // scUhrnSlev
    QString extraordinary;        // scMimoradnaSleva
    QString difference;           // scRozdilPojistnehoASlevy
    QString compensation;         // scNahradaNeschop
    QString compensation_half;    // scNahradaNeschopPolovina
    QString sickness_days;        // scDavkyNemocDnu
    QString sickness_amount;      // scDavkyNemocCastka
    QString care_days;            // scDavkyOcrDnu
    QString care_amount;          // scDavkyOcrCastka
    QString maternity_cases;      // scDavkyPpmPripadu
    QString maternity_amount;     // scDavkyPpmCastka
    QString equalisation_cases;   // scDavkyVyrovPripadu, typed by the user
    QString equalisation_amount;  // scDavkyVyrovCastka, typed by the user
    QString benefits;             // scDavkyUhrn
    QString to_pay;               // scPojistneKUhrade
};

struct Before2010Rules {
    int rate_code = 1;  // 1 "základní": half the compensation; 2 "zvýšená": all of it
    int compensation_columns[4] = {0, 0, 0, 0};
};

// The month's figures; the user's equalisation allowance is taken as given. A benefit row whose
// note lacks a day count is listed in `problems` and counts no days.
StatementBefore2010 statement_before_2010(store::Database& payroll, int month, int year, const Before2010Rules& rules,
                                          const QString& equalisation_cases, const QString& equalisation_amount,
                                          QStringList& problems);
StatementBefore2010 statement_before_2010_zeros(const QString& equalisation_cases, const QString& equalisation_amount);

// The totals again from the fields as typed; a total whose operands are not all whole numbers
// keeps its value.
void recompute_before_2010_totals(StatementBefore2010& s);

} // namespace morvel::payroll
