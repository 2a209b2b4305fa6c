#pragma once
#include "ledger/core/filings/epo_document.h"
#include "ledger/core/filings/filing_period.h"
#include "ledger/core/filings/tax_filer.h"
#include "platform/report/data_sources.h"

#include <QDate>
#include <QList>

namespace morvel::store {
class Database;
}

namespace morvel::ledger {

// A journal row that carries a section of the control statement.
struct ControlStatementRow {
    QString section;       // "A.1." ... "B.3."
    QString text;
    int subject = 0;       // KH_PREDMET
    int regime = 0;        // KH_REZIM
    QDate posted, supply, deduction;  // Datum_Zuctovani, Datum_Zdanitelneho_plneni, DATUM_PD
    QString vat_document;  // DPH_Doklad
    QString dic;           // the partner's VAT number with its country prefix
    qint64 counter = 0;    // Pocitadlo
    double base[3]{};      // basic, first and second reduced rate
    double tax[3]{};
    bool section44 = false;  // KH_44ZDPH
    bool ratio = false;      // KH_POMER
};

// The rows of sections "A." and "B." posted in months from-to of `year`, in section order.
QList<ControlStatementRow> control_statement_rows(store::Database& db, int year, int from_month, int to_month);

// The template uc_kh's dataset "KH" (the rows with the journal's column names) and its variables
// roro (the year) and obdobi (the period's caption).
report::DataSources control_statement_sources(const QList<ControlStatementRow>& rows, int year, const QString& period);

// "B - řádné", "O - opravné", "N - následné", "E - následné/opravné".
const QStringList& control_statement_kinds();

struct ControlStatementFiling {
    QList<ControlStatementRow> rows;
    TaxFiler filer;
    FilingPeriod period;
    int year = 0;
    QString kind = QStringLiteral("B");  // the first letter of a control_statement_kinds() item
    QDate filed;
    QDate reasons_found;  // d_zjist of a follow-up statement
};

inline const QString control_statement_form = QStringLiteral("DPHKH1");
inline const QString control_statement_form_version = QStringLiteral("03.01.15");

// The statement as the form DPHKH1 records it: the rows of sections A.1, A.2, A.4, B.1 and B.2
// grouped by partner and document, A.5 and B.3 summed in one record each, and the totals VetaC.
EpoDocument control_statement_document(const ControlStatementFiling& filing);

} // namespace morvel::ledger
