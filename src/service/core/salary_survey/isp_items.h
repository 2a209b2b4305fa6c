#pragma once
#include <QString>
#include <QStringList>

#include <vector>

namespace morvel::service {

// The employee items of the salary survey of salaries ("Informační systém o platech", ISP): 73
// rows, each with the source that tells the processing where an employee's value comes from.
// Kept apart from the payroll program's own survey of wages (ISPV), which has templates of its own.
constexpr int kIspItemCount = 73;

struct IspItem {
    int row = 0;
    QString label;  // "  01." for rows 1-56, the element code for rows 57-73
    QString title;
    bool editable = false;  // the user may change the source
    bool fixed = false;     // the source is written into the row at every showing
    QString source;         // the default (or fixed) source
};
const std::vector<IspItem>& isp_items();
const IspItem& isp_item(int row);  // row 1-73

// Rows 1-73 of ISP_1.txt in the payroll folder (windows-1250, CR LF); the defaults when the file
// is missing, an empty source for each line the file lacks. Throws FileError.
QStringList read_isp_sources(const QString& payroll_folder);
// Rewrites ISP_1.txt whole; throws FileError (also for a character windows-1250 cannot hold).
void write_isp_sources(const QString& payroll_folder, const QStringList& sources);
// The sources with the fixed rows put back.
QStringList with_fixed_isp_sources(QStringList sources);

// Whether the check accepts the row's source (row 1-73).
bool isp_source_accepted(int row, const QString& source);
// The rows 1-73 the check rejects.
QList<int> rejected_isp_rows(const QStringList& sources);
// "3 x chyba", empty when none.
QString isp_rejection_text(int count);

// Item 1 as the last month of the period (0 when it is no number).
int isp_last_month(const QStringList& sources);

} // namespace morvel::service
