#pragma once
#include "ledger/core/control/ledger_control_record.h"
#include "payroll/core/control/payroll_settings_record.h"
#include "payroll/core/control/statutory_parameters.h"
#include "payroll/core/queries/payroll_lookups.h"

#include <QString>

namespace morvel::payroll {

// The payroll context: the firm, year, months and folders that the main window owns and every
// payroll window reads. Folders are native paths without a trailing slash.
struct PayrollSession {
    QString firm;                  // firm folder name under the data root; empty while none is chosen
    int year = 2000;               // 2000 + the last two characters of the firm
    int selected_month = 1;        // the month spin box
    int previous_month = 1;
    int processed_month = 1;       // set when gross-wage entry or the net-pay computation starts
    int first_open_month = 1;
    QString firm_folder;
    QString payroll_folder;        // <firm>/Mzdy
    QString ledger_folder;         // <firm>/Ucet
    QString main_ledger_folder;    // the ledger payroll posts into (another computer's, or the same)
    QString invoicing_folder;      // <firm>/Vuradur
    QString previous_year_payroll_folder;
    QString firm_name;             // Setup.db Adr1
    QString firm_label;            // "Adr1  |  year  |  firm"
    PayrollSettingsRecord settings;
    StatutoryParameters statutory;
    ledger::LedgerControlRecord ledger_control;
    PayrollLookups lookups;        // the column, insurer, machine and output names as last read
    bool open = false;             // every step of the firm opening went through

    bool has_firm() const { return !firm.isEmpty(); }
};

} // namespace morvel::payroll
