#pragma once
#include "payroll/core/outputs/output_filter.h"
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

struct PayrollSettingsRecord;

// One line of a list to hand money over against a signature.
struct PaymentLine {
    int employee = 0;
    QString surname;
    QString first_name;
    double amount = 0;
};

struct PaymentList {
    QString title;    // "výplatní listina záloh" or "listina k převzetí výplaty"
    QString heading;  // "VÝPLATNÍ  LISTINA  ZÁLOH  -  ..." or "LISTINA  K  PŘEVZETÍ  VÝPLATY  -  ..."
    std::vector<PaymentLine> lines;  // only amounts that are not zero
    double total = 0;
};

// The advances of the fixed items (the advance column, the last row of an employee, whole crowns)
// of the cards passing the filter; needs no pay list.
PaymentList advance_list(store::Database& payroll, const OutputFilter& filter, const PayrollSettingsRecord& settings,
                         int month, int year);
// The amounts "k výplatě" of the month's pay list.
PaymentList pay_off_list(store::Database& payroll, const OutputFilter& filter, int month, int year);

report::Report payment_list_report(const QString& title);
report::DataSources payment_list_sources(const PaymentList& list, const ledger::FirmSetup& firm,
                                         const QString& restriction, int year);

} // namespace morvel::payroll
