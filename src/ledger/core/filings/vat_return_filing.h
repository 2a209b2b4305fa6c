#pragma once
#include "ledger/core/filings/epo_document.h"
#include "ledger/core/vat/vat_return_print.h"

#include <QDate>

namespace morvel::ledger {

// What the VAT return file takes besides the form: the tax office of the filer settings (the
// portal requires it), the filing day and, for an additional return, the day its reasons were found.
struct VatReturnFiling {
    VatReturnPrint form;
    QString office_code;  // tax_office_code() of [mfcr] c_ufo
    QString workplace;    // [mfcr] c_pracufo
    QDate filed;
    QDate reasons_found;  // d_zjist
    QString activity_code;  // [mfcr] c_okec, the CZ-NACE code of the main activity
};

inline const QString vat_return_form = QStringLiteral("DPHDP3");
inline const QString vat_return_form_version = QStringLiteral("03.01.04");

// The return as the records VetaD, VetaP and Veta1-Veta6 of the form DPHDP3.
EpoDocument vat_return_document(const VatReturnFiling& filing);

// "DPH_5.3.2025.xml": one file a day.
QString vat_return_file_name(const QDate& filed);

} // namespace morvel::ledger
