#pragma once
#include "ledger/core/firm/firm_setup.h"
#include "payroll/core/control/payroll_settings_record.h"
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"

#include <QDateTime>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

namespace morvel::store {
class Database;
}

namespace morvel::payroll {

// The posting settings of "Účetní předpisy a parametry pro zúčtování mezd" as typed: the four
// insurance account pairs (social employee, social employer, health employee, health employer;
// each debit SU, debit AU, credit SU, credit AU), the second pillar's pair, the four switches and
// the drive letter of the ledger.
struct PostingParameters {
    std::array<QString, 16> accounts;
    std::array<QString, 4> pillar;
    bool cost_accounts_by_centre = true;
    bool balance_accounts_by_centre = false;
    bool health_account_by_insurer = true;
    bool withholding_tax_separately = true;
    QString drive;
};

PostingParameters posting_parameters_of(const PayrollSettingsRecord& record, const std::array<QString, 4>& pillar);

// Why the parameters cannot be kept, and the field to fix: 0-15 the first blank synthetic account,
// 16 the drive letter.
struct PostingParametersFault {
    QString message;
    int field = 0;
};
std::optional<PostingParametersFault> posting_parameters_fault(const PostingParameters& parameters);

// Puts the parameters into `record` (a blank analytic account is 0), rewrites rid_mzdy.idx whole
// and the second pillar's keys of Nastaveni.ini. Refuses (ActionError) what the check refuses.
void save_posting_parameters(const QString& payroll_folder, const PostingParameters& parameters,
                             PayrollSettingsRecord& record);

// The module columns the rules are written for: "hrubé mzdy:  sloupce 1 - 2", ...
QStringList posting_module_labels(const PayrollSettingsRecord& record);

// "účetní předpis - mzdy": both rule tables, the insurance pairs and switches as typed (dataset
// "predpis"); `column_name` names a pay-list column.
report::DataSources posting_rules_print_sources(store::Database& payroll, const PostingParameters& parameters,
                                                const std::function<QString(int)>& column_name);
report::Report posting_rules_print_report(const ledger::FirmSetup& firm, int year, const QDateTime& printed);

} // namespace morvel::payroll
