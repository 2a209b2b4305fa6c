#pragma once
#include "payroll/core/wage_sheets/sheet_lines.h"
#include "platform/date_value.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace morvel::ledger {
struct FirmSetup;
}
namespace morvel::store {
class Database;
}

namespace morvel::payroll {

// The employment credit sheet ("ZÁPOČTOVÝ  LIST") handed to a leaving employee.

// The card's data the sheet shows.
struct CreditSheetEmployee {
    int number = 0;
    int number_last_year = 0;  // Cislo_min_rok; 0 when the employee had none
    QString name_line;         // "Novák Jan, Ing."
    QString street, town, postcode, birth_number;
    DateValue born, employed_from, employed_to;
    QString insurer;           // the name of the card's health insurer
};
// The card of that number; nullopt when no card has it.
std::optional<CreditSheetEmployee> read_credit_sheet_employee(store::Database& payroll, int number);

// One month of the twelve before leaving: the month after leaving in the previous year up to the
// month of leaving in this one.
struct CreditSheetMonth {
    int month = 0;
    int year = 0;
    bool last_year = false;
};
std::array<CreditSheetMonth, 12> credit_sheet_calendar(int leaving_month, int year);

// The folders the months are read from: this year's payroll folder and last year's, read only.
struct CreditSheetFolders {
    QString payroll;
    QString last_year_payroll;
};

// "Nebyl nalezen soubor "HRUBE07.DB" v adresáři <folder>." for each month whose gross wages are
// missing, in calendar order.
QStringList missing_credit_sheet_months(const std::array<CreditSheetMonth, 12>& calendar, const CreditSheetFolders& folders);
QString missing_credit_sheet_question(const QStringList& missing);

// The sickness periods of the twelve months, "2025:  15.07.-31.07   17" (the wage compensations'
// periods and the benefits' rows), spread over the sheet's
// three columns (the first, fourth, ... line in the first column). The days are those of days 1 to
// 30 and, from 2004 on, 31 to 60; days from the 61st on are not counted. Last year's months are
// read under the card's number of last year (none when it has none).
std::array<QStringList, 3> credit_sheet_sickness(const std::array<CreditSheetMonth, 12>& calendar,
                                                 const CreditSheetFolders& folders, const CreditSheetEmployee& employee);
// One period's line; empty for a row that is no sickness row or whose text is too short.
QString credit_sheet_sickness_line(const QString& text, int year);
// The line of a period of the employer's wage compensation of sickness or quarantine (its
// records, module 5), its calendar days; empty for a period without both dates.
QString credit_sheet_compensation_line(DateValue from, DateValue to, int year);

// What the clerk types into the sheet.
struct CreditSheetEntries {
    std::array<QString, 2> notes;           // "Další sdělení organizace"
    QString reason;                         // "Důvod skončení prac. poměru"
    bool changed_capacity = false;          // "má" změněnou pracovní schopnost
    std::array<QString, 2> sickness_notes;  // notes of section II
    bool pension = false;                   // "Dle prohlášení pobírá důchod"
    QString pension_text, pension_amount;
    bool insured = false;                   // "má" sjednáno pojištění
    std::array<QString, 2> policies, policy_amounts;
    QString deduction_at, deduction_in, deduction_month;
    bool saving = false;                    // "je" účastníkem podnikového spoření
    QString line4, line5;
    QString gross_average, net_average;
};

// TForm102, one page.
const SheetForm& credit_sheet_form();
SheetLines credit_sheet_lines(const CreditSheetEmployee& employee, const CreditSheetEntries& entries,
                              const std::array<QStringList, 3>& sickness, const ledger::FirmSetup& firm);

} // namespace morvel::payroll
