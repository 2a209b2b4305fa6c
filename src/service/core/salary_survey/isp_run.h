#pragma once
#include <QString>
#include <QStringList>

#include <functional>

namespace morvel::service {

// The processing run of the salary survey: every card numbered `from` to `to` gets its record in
// ISP.db when it has pay-list rows of months 1 to P.
struct IspRunInput {
    QString payroll_folder;
    int year = 0;
    QStringList sources;  // the 73 item sources; item 1 is P
    QString unit_code;    // "Kód zařízení bez vlastního IČ"
    int from = 1;
    int to = 999999;
};

// The range of the two edits: a blank from is 1, a blank to 999999.
void set_isp_range(IspRunInput& input, const QString& from, const QString& to);

// "Nebyl nalezen soubor \"LISTIN02.DB\".\r\n" for each pay list of months 1 to P missing, then
// the same for the gross-wage tables; empty when every one is there.
QString missing_isp_month_tables(const QString& payroll_folder, int last_month);

struct IspRunCalls {
    std::function<void(int done, int total)> progress;  // after each card
    std::function<void(int column)> column_shown;       // each gross-wage row read
};

// Builds the new ISP.db under a work name and renames it over the old one only when every card
// is done, so a run stopped by an error leaves the previous table (and its corrections) as it
// was. Gives the number of records. Throws ActionError or StoreError.
int run_isp_survey(const IspRunInput& input, const IspRunCalls& calls = {});

} // namespace morvel::service
