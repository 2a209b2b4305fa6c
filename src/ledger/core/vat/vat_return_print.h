#pragma once
#include "ledger/core/vat/vat_return.h"
#include "ledger/core/vat/vat_return_header.h"
#include "platform/report/data_sources.h"

namespace morvel::ledger {

// One VAT return as it is printed: the header, the period and kind as the form shows them, and
// the amounts.
struct VatReturnPrint {
    int year = 0;
    VatReturnHeader header;
    VatReturnPeriod period;
    QString declaration_date;  // "d.m.yyyy"
    bool regular = true, corrective = false, supplementary = false;
    VatReturnFields fields;
};

// The template of the year's form: uc_priznani_dph_vz19 from 2015, uc_001_blank before.
QString vat_return_template(int year);

// The template's variables, each a typed value the template prints and never evaluates (a firm
// name with a quote in it prints as it is), and the dataset "radky": one line per row of the
// form with its section, number, caption and up to three amounts.
report::DataSources vat_return_sources(const VatReturnPrint& print);

// The rows of the form in order: section heading, row number, caption and the field of each column.
struct VatReturnRowDef {
    const char* section;
    const char* row;
    const char* caption;
    const char* a;
    const char* b;
    const char* c;
};
const QList<VatReturnRowDef>& vat_return_rows();

} // namespace morvel::ledger
