#pragma once
#include "payroll/core/outputs/month_pay_lists.h"
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace morvel::store {
class Database;
}
namespace morvel::ledger {
struct FirmSetup;
}

namespace morvel::payroll {

struct PayrollSettingsRecord;

// The fund's file page as typed: the employer, the fund, the payment's symbols and the file.
struct PensionFileEntries {
    QString employer_ico, employer_code, employer_name;
    QString fund_number, fund_ico, fund_name;
    QString constant_symbol, variable_symbol, specific_symbol;
    QString path;
};

// The print page as typed: the fund and the variable symbols of both contributions.
struct PensionListEntries {
    QString fund_number, fund_name, participants_symbol, employer_symbol;
};

// A refused entry: the message and the edit that gets the focus.
struct PensionEntryFault {
    QString message;
    QString edit;
};
std::optional<PensionEntryFault> pension_file_fault(const PensionFileEntries& entries);
std::optional<PensionEntryFault> pension_list_fault(const PensionListEntries& entries);

// The month the file is sent in, YYYYMM: the month after the payroll month.
QString pension_sending_period(int month, int year);
// An amount of the file: two decimals, "." as the point, nothing else ("1234.50").
QString pension_file_amount(double x);

// The month's rows a fund's outputs read (modules 5, 10 and 89), each employee's rows together.
std::vector<PayListRow> pension_pay_list_rows(store::Database& payroll, int month);

// The semicolon file for the fund: the header of the sending, then a line per contribution of the
// fund, "Z" for the employer's (its benefit column), "U" for the employee's own "PF" deductions.
struct PensionFundFile {
    QByteArray bytes;  // windows-1250, every line ended by CR LF
    int employer_lines = 0;
    int employee_lines = 0;
    double employer_total = 0;
    double employee_total = 0;
    // One message per line whose employee has no or more than one personal-data row; the line is
    // written with an empty birth number.
    QStringList birth_number_faults;
    QString confirmation() const;
};
PensionFundFile pension_fund_file(const std::vector<PayListRow>& rows, const PayrollSettingsRecord& settings,
                                  const PensionFileEntries& entries, int month, int year);
// Writes it whole to `path` (a temporary file renamed when complete); throws FileError.
void save_pension_fund_file(const QString& path, const PensionFundFile& file);

// One employee of the fund in the printed list; the mirror of the employer's contribution in the
// deduction column is the employer's part.
struct PensionListRow {
    QString birth_number;
    QString surname;
    QString first_name;
    double employee = 0;
    double employer = 0;
};
// The fund's employees in order of surname and first name (case aside).
std::vector<PensionListRow> pension_list_rows(const std::vector<PayListRow>& rows, const PayrollSettingsRecord& settings,
                                              int fund);

report::Report pension_list_report();
report::DataSources pension_list_sources(const std::vector<PensionListRow>& rows, const PensionListEntries& entries,
                                         const QString& period_caption, const ledger::FirmSetup& firm, int year);

} // namespace morvel::payroll
