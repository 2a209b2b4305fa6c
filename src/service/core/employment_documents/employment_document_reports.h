#pragma once
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"
#include "service/core/employment_documents/employment_document_data.h"

namespace morvel::service {

// The fixed report forms of the documents (TForm63 … TForm66): one A4 page each, fixed texts with
// the filled values in bold, the values taken from the variables named by the window's edits.
report::Report employment_document_report(EmploymentDocument document);
// The edits' texts and, for the salary assessment, its component lines.
report::DataSources employment_document_sources(const DocumentTexts& texts, const QList<SalaryComponent>& components);

} // namespace morvel::service
