#pragma once
#include "shared/core/amounts.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

struct EmployeeCard;

// Sums of the stored rows over the whole run.
struct RunTotals {
    double gross_wages = 0;      // module 2
    double social_benefits = 0;  // module 4
    double in_kind = 0;          // module 3
    double social_bases = 0;     // row 61
    double health_bases = 0;     // row 62
};

// Appends the rows of one run to the pay list being built, by the pay list's rules: a value within
// a haller of zero is left out (but for the rows that stand for themselves), a module row without
// a column goes to the error list instead, values are stored in whole crowns (days and hours to two
// decimals) and texts cut to their fields.
class PayListWriter {
public:
    PayListWriter(store::Database& db, const QString& table, int month, QStringList& errors);

    void beginEmployee(const EmployeeCard& card);
    void write(int module, int column, const QString& label, double value, const QString& note = {});
    // The employee has at least one row in this run.
    bool employeeHasRows() const { return has_rows_; }
    RunTotals totals() const;

private:
    store::Database& db_;
    QString insert_;
    int month_;
    QStringList& errors_;
    const EmployeeCard* card_ = nullptr;
    QVariantList aspects_;
    bool has_rows_ = false;
    AmountSum gross_wages_, social_benefits_, in_kind_, social_bases_, health_bases_;
};

// The value as the pay list stores it (whole crowns, or two decimals for days and hours).
double stored_value(int module, double value);

} // namespace morvel::payroll
