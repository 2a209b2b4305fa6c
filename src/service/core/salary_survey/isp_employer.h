#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

namespace morvel::service {

// The employer's items of the salary survey, as typed (texts).
struct IspEmployer {
    QString unit_code;         // "Kód zařízení bez vlastního IČ" (AA0113)
    QString legal_form;        // AA0019
    QString nuts;              // AA0179
    QString collection_date;   // yyyymmdd, not stored (AA0110)
    QString budgeted;          // AA0116
    QString salary_funds;      // AA0123
    QString average_count;     // AA0114, decimal comma
    QString registered_count;  // AA0115
    QString salaries;          // AA0118
    QString extra_budget;      // AA0119
    QString submitter;
    QString author;
    QString phone;
    QString mail;
    int agreement = -1;  // index into isp_agreement_kinds(); -1 none
};

// "2 neexistuje", "4 kolektivní smlouva vyššího stupně", "5 podniková kolektivní smlouva".
const QStringList& isp_agreement_kinds();

// The items of ISP_2.txt over `current`: lines 1-13 into the texts and the kind whose text equals
// line 14 (none when no kind does, the first kind before the file is read); without the file
// `current` with the first kind. The date of collection is never read. Throws FileError.
IspEmployer read_isp_employer(const QString& payroll_folder, IspEmployer current);
// Rewrites ISP_2.txt: 14 lines, the kind's text or an empty line without one. Throws FileError.
void write_isp_employer(const QString& payroll_folder, const IspEmployer& employer);

// The date of collection as the window starts it: today as yyyymmdd.
QString isp_collection_date(const QDate& today);
// yyyymmdd of a real day (February has 29 days when the two-digit year is divisible by 4).
bool isp_collection_date_ok(const QString& text);

// Why the batch cannot be made from these employer items: the whole message, empty when complete.
QString isp_employer_refusal(const IspEmployer& employer);

} // namespace morvel::service
