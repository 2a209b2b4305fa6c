#pragma once
#include "platform/store/field_def.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

// When a payroll table is made.
enum class TableCreation {
    FirmOpening,  // when a firm is opened and the file is missing
    FirstUse,     // when its window first opens
    MonthTable,   // per month (MM = 01..12) when the month is first worked on
    NotCreated,   // kept from older years; updated where present
};

// One table of the payroll folder and its layout.
struct PayrollTable {
    QString name;  // file stem; a month table has "MM" for the month ("HrubeMM")
    TableCreation creation;
    std::function<store::TableDef()> layout;
};

// Every payroll table whose layout the program creates, in the order a firm opening creates them.
const std::vector<PayrollTable>& payroll_tables();
const PayrollTable& payroll_table(const QString& name);

// The file stem of a month table for month 1-12 ("Hrube", 3 → Hrube03).
QString month_table_name(const QString& stem, int month);
// The layout of a month table for month 1-12 ("Hrube" → Hrube03).
store::TableDef month_table_layout(const QString& name, int month);

// Creates, empty, each firm-opening table that the folder lacks (an existing one is never
// touched). Returns the names it created.
QStringList create_missing_payroll_tables(store::Database& db);
// Creates one table when its file is missing; true when it did.
bool create_table_if_missing(store::Database& db, const store::TableDef& layout);

} // namespace morvel::payroll
