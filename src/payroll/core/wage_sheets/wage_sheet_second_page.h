#pragma once
#include "payroll/core/outputs/month_pay_lists.h"
#include "payroll/core/wage_sheets/sheet_lines.h"

#include <QDateTime>

#include <array>

namespace morvel::ledger {
struct FirmSetup;
}

namespace morvel::payroll {

// The year's month tables that are missing, each "- nebyl nalezen soubor "HRUBE03.DB"" or
// "- nebyl nalezen soubor "LISTIN03.DB".", months in order; empty when the year is whole.
QStringList missing_year_tables(store::Database& payroll);
// The question asked with those lines.
QString missing_year_tables_question(const QStringList& missing);

// The pay-list rows the second page reads: modules 1 to 55, 71 and 90 of every month, by
// employee (number, or names then number), item, month and row.
std::vector<PayListRow> read_second_page_rows(store::Database& payroll, const OutputFilter& filter);

struct SecondPageColumns {
    std::array<QString, 5> evaluation_texts;  // "osobní ohodnocení 1" .. "5" print as these
    int pension_benefit_column = 0;           // its item feeds the pension line; 0 for none
    int pension_deduction_column = 0;         // shown nowhere; 0 for none
};

// "M Z D O V Ý   L I S T   2" (TForm81), landscape, one employee a page.
const SheetForm& wage_sheet_second_page_form();
SheetLines wage_sheet_second_page(const std::vector<PayListRow>& rows, const SecondPageColumns& columns, int year,
                                  const ledger::FirmSetup& firm, const QDateTime& printed = QDateTime::currentDateTime());

} // namespace morvel::payroll
