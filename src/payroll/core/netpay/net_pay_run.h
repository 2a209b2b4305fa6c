#pragma once
#include "ledger/core/run_progress.h"
#include "payroll/core/control/payroll_settings_record.h"
#include "payroll/core/control/statutory_parameters.h"
#include "payroll/core/netpay/pay_list_writer.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

inline const QString negative_pays_table = QStringLiteral("Zaporna");

// One month's net-pay computation ("Zpracuj výplaty").
struct NetPayRequest {
    int year = 0;
    int month = 0;
    PayrollSettingsRecord settings;
    StatutoryParameters statutory;
    // Asked whether an employee employed for part of the month gets the card's credits; without
    // it the answer is No.
    std::function<bool(const QString& question)> grant_credits;
    ledger::RunProgress progress;  // a false answer stops the run before the next employee
};

struct NetPayResult {
    enum class Outcome {
        Done,          // the month's pay list is complete
        NegativePays,  // only negative pays stopped it: their rows are in Zaporna, no pay list
        Errors,        // no pay list and no Zaporna
        Interrupted,   // "Přerušit": no pay list
    };
    Outcome outcome = Outcome::Done;
    QStringList errors;
    QStringList warnings;  // what the user should check; the pay list is complete all the same
    RunTotals totals;
    double employer_social = 0;  // the social bases of the run at the employer's rate
    double employer_health = 0;  // the employer's health premiums of every employee
    int employees = 0;           // employees whose chain ran
};

// The month's pay list `Listin<MM>` is built whole under a work name and renamed into place only
// when the run completes without errors, so that no output ever reads a partial pay list; any
// other end leaves the month without one (an interrupted or killed run never leaves a part of
// it). Zaporna of an earlier run is deleted first. Throws ActionError for a year whose statutory
// amounts are missing, before anything changes.
NetPayResult compute_net_pay(store::Database& payroll, const NetPayRequest& request);

// "Povolují se záporné výplaty": the pay-list structure's text of module 14 holds "---".
bool negative_pays_allowed(store::Database& payroll);

QString pay_list_name(int month);  // "Listin03"

} // namespace morvel::payroll
