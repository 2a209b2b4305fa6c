#pragma once
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"

#include <QString>

#include <vector>

namespace morvel::store {
class Database;
}
namespace morvel::ledger {
struct FirmSetup;
}

namespace morvel::payroll {

// One line of the bulk notice to a health insurer: an employee who started ("P") or ended ("O")
// the employment in the month.
struct NoticeRow {
    QString code;
    QString insured_number;  // the birth number as on the card
    QString change_date;     // d.m.yyyy
    QString name;            // "Příjmení  Jméno,  Titul"
    QString address;         // street, postcode and town, those given
};

struct NoticeChoice {
    int insurer = 0;
    int month = 1;
};

// The insurer and month as typed; refused with the window's message naming its edit
// (StatementError) when blank or out of range.
NoticeChoice check_notice_choice(const QString& insurer, const QString& month);
int check_notice_month(const QString& month);

// The cards of the insurer whose employment starts or ends in the month of `year`, in the
// notice's order (name, then address, case aside).
std::vector<NoticeRow> notice_rows(store::Database& payroll, const NoticeChoice& choice, int year);
// The notice's order for rows the user corrected.
void sort_notice_rows(std::vector<NoticeRow>& rows);

struct NoticeHeading {
    QString insurer_short_name;  // Edit26
    QString insurer_code;        // Edit27
    QString payer_number;        // Edit28
    QString issued;              // Edit29
};
// Each heading field must be filled in; StatementError names the first blank one's edit.
void check_notice_heading(const NoticeHeading& heading);

report::Report insurer_notice_report();
report::DataSources insurer_notice_sources(const std::vector<NoticeRow>& rows, const NoticeHeading& heading, int month,
                                           int year, const ledger::FirmSetup& firm);

} // namespace morvel::payroll
