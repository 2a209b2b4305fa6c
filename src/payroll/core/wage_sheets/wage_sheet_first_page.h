#pragma once
#include "payroll/core/wage_sheets/sheet_lines.h"
#include "payroll/core/wage_sheets/wage_sheet_table.h"

#include <QDateTime>

namespace morvel::ledger {
struct FirmSetup;
}

namespace morvel::payroll {

// "M Z D O V Ý   L I S T   1" (TForm80), landscape, one employee a page.
const SheetForm& wage_sheet_first_page_form();

// The printed lines of the rows as they stand (each run of one employee is a page).
SheetLines wage_sheet_first_page(const WageSheetTable& table, int year, const ledger::FirmSetup& firm);

report::DataSources wage_sheet_sources(const SheetLines& lines, const QDateTime& printed = QDateTime::currentDateTime());

// The checks of a benefit row's coded text.
bool is_sickness_or_care_text(const QString& text);
bool is_maternity_text(const QString& text);

// How the sheets print a number: a whole number with its thousands apart ("12 345"), other
// values with two decimals ("1 234,50").
QString sheet_number(double x);

} // namespace morvel::payroll
