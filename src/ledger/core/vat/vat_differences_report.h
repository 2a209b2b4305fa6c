#pragma once
#include "ledger/core/vat/vat_control_run.h"
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"

#include <QDateTime>

namespace morvel::ledger {

struct FirmSetup;

// "diference u DPH": the documents of the control run under the firm's head, with their three
// bases and the three differences ("...   " where there is none).
report::Report vat_differences_report();

// "( pro všechny diference )" for no tolerance, else "( pro diference větší než " + text + " )".
QString vat_tolerance_line(double tolerance, const QString& tolerance_text);

report::DataSources vat_differences_sources(const QList<VatDifference>& differences, const FirmSetup& firm, int year,
                                            const QString& tolerance_line, const QDateTime& printed);

} // namespace morvel::ledger
