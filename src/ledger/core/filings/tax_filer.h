#pragma once
#include "ledger/core/control/ledger_settings.h"
#include "ledger/core/filings/epo_document.h"
#include "ledger/core/firm/firm_setup.h"

#include <QString>

namespace morvel::ledger {

// The filer as the control statement and the EC sales list name it: the [mfcr] settings and the
// firm's name, address and VAT number, each as the attribute of the same name carries it.
struct TaxFiler {
    QString typ_ds;     // "P" for a legal person (settings 1), otherwise "F"
    QString zkrobchjm;  // the firm's name unless the filer is a natural person
    QString dic;        // the VAT number without its country prefix
    QString c_ufo, c_pracufo;
    QString psc, naz_obce, ulice, c_pop, c_orient;
    QString sest_prijmeni, sest_jmeno, sest_telef;
    QString jmeno, prijmeni, opr_jmeno, opr_prijmeni, opr_postaveni;
    QString email, id_dats;
    QString c_telef;  // never filled: the filings carry it empty
    QString stat;     // the state's name from the portal's list
};

// Adds the filer's attributes named in `names` to `record` in that order, each typed as the
// portal reads it (the office, the VAT number and the kind required).
void add_filer_attributes(EpoRecord& record, const TaxFiler& filer, const QStringList& names);

// The code of tax office `index` of tax_office_names() ("451", "013"); empty for any other index.
QString tax_office_code(int index);

// "Není vybrán finanční úřad. ..." for a filing without the office the portal requires.
QString no_tax_office_text();

TaxFiler tax_filer(const LedgerSettings& settings, const FirmSetup& firm);

// Throws ActionError with a Czech message when the portal would refuse the filer: no tax office
// chosen, or a VAT number that is not one to ten digits after its country prefix.
void check_tax_filer(const TaxFiler& filer);

// The VAT number of a filer or partner without its two-letter country prefix, as the filings
// carry it ("CZ12345678" -> "12345678").
QString vat_number_digits(const QString& vat_number);

// A Czech PSČ as the portal takes it: the five digits without the blank typed in "110 00".
QString epo_postcode(const QString& typed);

// "ČESKÁ REPUBLIKA", the state of a Czech filer as the portal's list of states names it.
QString czech_republic_name();

// The rows of the VAT return whose postings make up the EC sales list ([mfcr] radky_sh).
inline const QString ec_sales_rows_default = QStringLiteral("20,21,31");
QString read_ec_sales_rows(const QString& ini_path);
void write_ec_sales_rows(const QString& ini_path, const QString& rows);

} // namespace morvel::ledger
