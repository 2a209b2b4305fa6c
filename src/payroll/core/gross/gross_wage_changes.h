#pragma once
#include <QString>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

// Whether the month's gross wages changed while gross-wage entry was open. Every write into the
// month's rows sets it (a compensation too, so that its pay list is never left without it).
struct GrossWageChanges {
    bool changed = false;
    void mark() { changed = true; }
};

// After gross-wage entry closes: with changed gross wages the month's pay list Listin<MM> is no
// longer true and is deleted. Returns the message to show, empty when nothing was deleted.
QString drop_stale_pay_list(store::Database& payroll, const GrossWageChanges& changes, int month, int year);

} // namespace morvel::payroll
