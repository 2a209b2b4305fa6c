#pragma once
#include "ledger/core/firm/firm_setup.h"
#include "ledger/core/statements/business_statements.h"
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"

#include <QDate>

namespace morvel::ledger {

// What one printing of the business statements shows.
struct StatementPrint {
    bool balance_sheet = true;   // else the profit-and-loss statement
    int year = 0;
    int month = 12;
    bool in_thousands = true;
    bool zeros = false;          // print zero amounts instead of blanks
    bool shortened = false;      // only the rows of the shortened statement
    bool account_lists = false;  // print each row's account definitions under its name
    QString legal_form, business, phone;
    QDate sent;
};

report::Report business_statement_report(bool balance_sheet);
report::DataSources business_statement_sources(const QList<StatementFigure>& figures, const StatementPrint& print,
                                               const FirmSetup& firm);

// The definition rows listed in the structure window as the dataset "VykazyDefinice" of the
// template uc_vykazy_definice, with the chosen statement's name as `typ_vykazu`.
report::DataSources statement_definition_sources(const QList<StatementRow>& rows, const QString& typ_vykazu,
                                                 const FirmSetup& firm);

// The last day of the month printed as the statement's date.
QDate statement_date(int year, int month);

} // namespace morvel::ledger
