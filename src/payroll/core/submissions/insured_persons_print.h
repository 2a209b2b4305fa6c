#pragma once
#include "payroll/core/submissions/insured_persons.h"
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"

#include <QDateTime>

namespace morvel::ledger {
struct FirmSetup;
}

namespace morvel::payroll {

// "seznam pojištěnců": list 1 whole, the chosen of lists 2 and 3 with what they have.
report::Report insured_list_report();
report::DataSources insured_list_sources(const InsuredLists& lists, const QString& insurer_heading, bool alphabetical,
                                         int year, const ledger::FirmSetup& firm,
                                         const QDateTime& printed = QDateTime::currentDateTime());

// The insurer's monthly statement of the template mz_zdrpojzam.
struct InsurerStatement {
    QString short_name;    // Edit3
    QString code;          // Edit4
    QString payer_number;  // Edit5
    QString employees;     // Edit6
    QString base_total;    // Edit7
    QString premium;       // Edit8
    QString filled;        // scVyplnenoDne
    QString phone;         // scTelefon
    bool corrective = false;
};
// Each field but the phone must be filled in; StatementError names the first blank one's edit.
void check_insurer_statement(const InsurerStatement& statement);
report::DataSources insurer_statement_sources(const InsurerStatement& statement, int month, int year,
                                              const ledger::FirmSetup& firm);
// The template's insurer's own objects are shown for its code "111" only.
void show_insurer_objects(report::Report& report, const QString& insurer_code);
// 1234567 as "1 234567": a blank before the millions.
QString millions_apart(const QString& whole_number);

} // namespace morvel::payroll
