#pragma once
#include "ledger/core/year_end/year_end_transfer.h"
#include "payroll/core/control/payroll_settings_record.h"
#include "payroll/core/year_end/next_year_cards.h"

#include <QString>

namespace morvel {
class SecretStore;
}

namespace morvel::payroll {

struct StatutoryParameters;

// The question asked before the transfer of year `year` into the next one.
QString payroll_year_end_question(int year);
// "V novém roce nezapomeňte ... provést Přepočet nároku na dovolenou."
QString payroll_year_end_reminder();
// The question before the transfer writes amounts equal to this year's as the new year's, for a
// new year the suite holds no amounts of; empty when there is nothing to ask.
QString last_year_amounts_question(const StatutoryParameters& held, const NextYearAmounts& typed, int next_year);

// The amounts the window offers for the new year: the law's figures of that year where the suite
// holds them, else the credits this year's payroll holds; the minimum wage and the maximum social
// base of a year the suite does not know are 0, for the user to type.
NextYearAmounts proposed_next_year_amounts(const StatutoryParameters& held, int next_year);

struct PayrollYearEndRequest {
    QString payroll_folder;     // this year's
    QString next_firm_folder;   // "Složka příštího roku"
    QString firm;               // this year's firm folder name: its bank key parts in the keyring
    QString next_firm;
    int year = 0;               // the year closed
    PayrollSettingsRecord settings;  // as the program holds it
    NextYearAmounts amounts;
    EmployeeRange left_out;     // "Nepřevádět pracovníky"
    EmployeeRange always_taken; // "Vždy převést pracovníky"
    bool replace_founded = false;  // the user agreed to replace a payroll the next year founded empty
    QString install_root;          // what a founding of the next year writes there: of this installation
    QString templates_folder;
};

struct PayrollYearEndOutcome {
    QString refusal;   // why nothing was written; empty when the next year's payroll is in place
    bool founded_empty = false;  // refused for a payroll the next year founded empty: it may replace it
    int cards = 0;
    int children = 0;
    int fixed_items = 0;
    int report_values = 0;  // rows of `karty`
};

// The refusal for a next year whose payroll its opening founded empty, and the question whether
// to transfer into it.
QString founded_payroll_text(int year, const QString& next_payroll_folder);
QString founded_payroll_question(int year);

// The refusal for a next year this transfer already carried into.
QString payroll_already_transferred_text(int year, const QString& next_payroll_folder);

// Carries this year's payroll into the next year's firm folder: new cards, children and fixed
// items, the settings record with every month open, the other payroll files and the new year's
// statutory values. The next year's `Mzdy` is held alone from the check of what it holds to the
// rename of what the transfer writes, which it stages straight into one change of that folder
// (NextYearCarry): all of it or, failed or killed, none; this year's files are only read.
// What the next year holds only as its founding and opening wrote it counts as missing; rows
// typed there first stay beside the carried ones under their key (a card by its number) and are
// named, a card of a number this year holds too stays as typed and is named as not carried, and
// a file a user changed there is kept and named. A payroll its opening founded empty is refused
// (`founded_empty`) unless `replace_founded` is set; a next year this transfer carried into
// before is refused. The progress lines are those of "Protokol o převodu". Throws FileError or
// StoreError (nothing moved).
PayrollYearEndOutcome transfer_payroll_year(const PayrollYearEndRequest& request, ledger::YearEndProgress& progress,
                                            SecretStore& secrets);

} // namespace morvel::payroll
