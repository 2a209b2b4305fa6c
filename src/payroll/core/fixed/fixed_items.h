#pragma once
#include "payroll/core/queries/bank_details.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace morvel::store {
class Database;
class Record;
}

namespace morvel::payroll {

struct PayrollSettingsRecord;

// A fixed monthly item of Fixni: an amount an employee gets or pays every month in one column
// (a benefit of module 5, a deduction of module 10 or the advance of module 13); deductions carry
// the bank details the money goes to.
struct FixedItem {
    qint64 id = 0;  // Pocitadlo; 0 for a new item
    int employee = 0;
    int column = 0;
    QString amount;  // whole crowns as typed
    BankDetails bank;
};

// The item of a Fixni row; codes and symbols of 0 read as blank.
FixedItem fixed_item_of(const store::Record& row);
// The employee's items in the order of columns.
QList<FixedItem> fixed_items_of(store::Database& payroll, int employee);
void delete_fixed_item(store::Database& payroll, qint64 id);

// Where a refusal sends the focus.
enum class FixedItemField { Employee, Column, Amount, Account };
struct FixedItemFault {
    QString message;
    FixedItemField field;
};

// The first fault of an item about to be saved, in the order the item window checks them.
// `bank_message` is the window's own text for refused bank details.
std::optional<FixedItemFault> fixed_item_fault(const FixedItem& item, const PayrollSettingsRecord& layout,
                                               const QString& bank_message, bool with_employee = true);
inline const QString fixed_item_bank_message =
    QStringLiteral("Chybně zadané bankovní spojení (podrobnosti v Nápovědě).");

// True when a negative amount may be typed in the column: its name holds "---".
bool column_allows_negative(const QString& column_name);

// Writes the item (a new row, or the row of its id) after checking it; throws ActionError with
// the fault. Bank details of a column outside module 10 are stored empty.
void save_fixed_item(store::Database& payroll, FixedItem& item, const PayrollSettingsRecord& layout);

// "Sloupec 7 neodpovídá intervalu dávek ani srážek." when the bulk actions may not use the
// column (module 5's and 10's blocks only); empty otherwise.
QString bulk_column_fault(const PayrollSettingsRecord& layout, int column);
// One item without amount in the column for every card numbered from-to (also for those who
// have one already); the count of rows written.
int add_column_to_employees(store::Database& payroll, int employee_from, int employee_to, int column);
// Sets every amount of the column to 0; the count of rows.
int zero_column_amounts(store::Database& payroll, int column);
// Deletes every item of the column; the count of rows.
int delete_column_items(store::Database& payroll, int column);

// The totals per column ("Sumarizace").
struct ColumnTotal {
    int column;
    double amount;
};
QList<ColumnTotal> fixed_item_totals(store::Database& payroll);

// "Fixní položky nelze zadávat - ..." when the layout has no module 5, 10 or 13; empty otherwise.
QString fixed_items_unavailable(const PayrollSettingsRecord& layout);
// The employee list edits an item only while module 5 or 10 has columns: the refusal, or empty.
QString fixed_items_uneditable(const PayrollSettingsRecord& layout);

// The lines of the "Struktura" list: benefits, a dashed line, deductions, a dashed line, the
// advance, each "Dávka: 07-name".
QStringList fixed_item_structure(const PayrollSettingsRecord& layout, const std::function<QString(int)>& column_name);

// "  Novák  Jan" for the card of that number, "  pracovník není v souboru" without one.
QString employee_name_text(store::Database& payroll, int employee);

// A line of the bank-details archive (account 22, code 6, VS 12, KS 6, SS 12 characters) and back.
QString archive_line(const BankDetails& details);
BankDetails from_archive_line(const QString& line);

} // namespace morvel::payroll
