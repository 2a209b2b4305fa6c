#pragma once
#include "payroll/core/gross/gross_wage_table.h"
#include "payroll/core/paylist/column_parameters.h"

#include <QStringList>
#include <array>
#include <optional>

namespace morvel::payroll {

class PayrollLookups;

// The orders of the browse, in the order of its combo.
QStringList gross_wage_order_names();

// The month's rows for the browse: the employee and column filters (each only when not blank,
// compared as integers; a text that is no number lists nothing) in the order of `order`.
QList<GrossWageRow> browse_gross_wages(store::Database& payroll, int month, const QString& employee,
                                       const QString& column, int order);

// The column of a row in Ridici; nothing unless exactly one row matches.
std::optional<ColumnParameters> row_column(store::Database& payroll, int module, int column);
inline const QString row_column_missing = QStringLiteral("Řídící soubor neodpovídá.");

// A correction as the dialog holds it.
struct GrossWageCorrection {
    QString employee, date; // date as DDMM or blank
    QString centre, output;
    bool centre_enabled = false, output_enabled = false;
};
enum class CorrectionField { Employee, Date, Centre, Output };
struct CorrectionFault {
    QString message;
    CorrectionField field;
};
std::optional<CorrectionFault> correction_fault(const GrossWageCorrection& c, int year,
                                                const PayrollLookups& lookups);
// DDMM → "dd.mm." as the table keeps it (blank stays blank), and back.
QString stored_date(const QString& ddmm);
QString typed_date(const QString& stored);

// Copies the row to every other employee of the number range (blank bounds: 1 and 999999),
// in the order of numbers, without or with its amounts; one write. Returns the count of rows.
int copy_gross_wage_row(store::Database& payroll, int month, qint64 source, const QString& from,
                        const QString& to, bool with_amounts);
inline const QString copy_question =
    QStringLiteral("Vybraná věta se nyní zapíše i se všemi hodnotami do souboru hrubých mezd\r\npro všechny "
                   "pracovníky zadaného"
                   " intervalu.\r\nPro pracovníka z vybrané věty se znovu nezapisuje.\r\n\r\nOpravdu chcete "
                   "rozšířit soubor hrubých mezd?\r\n");
QString copy_done_message(int count);

// The summaries of the month: by employee and column, by employee, by column and employee, by column.
enum class GrossSummary { EmployeeColumn, Employee, ColumnEmployee, Column };
QStringList gross_summary_pages();
struct GrossSummaryRow {
    QList<int> keys;            // one or two: employee and/or column, in the page's order
    std::array<double, 6> sums; // Kc_cel, dny_od, dny_neod, hod_od, hod_neod, hod_vedl
};
QList<GrossSummaryRow> gross_summary(store::Database& payroll, int month, GrossSummary page);

// The record of an older sickness-benefit row: days and rates of days 1-3, 4-30, 31-60, 61 on.
struct BenefitDays {
    std::array<int, 4> days{};
    std::array<int, 4> rates{};
};
BenefitDays read_benefit_days(const QString& text);
// The text with its first 22 characters kept and the eight numbers written after them.
QString with_benefit_days(const QString& text, const BenefitDays& b);

} // namespace morvel::payroll
