#pragma once
#include "platform/report/report_document.h"

#include <QString>

namespace morvel::report {

// Each lays out the rest of the report first, writes under a temporary name and renames it over an
// older file; throws ReportError when the file cannot be written.

// An Excel workbook, one sheet: one row per band of the table view, numbers as numbers.
void write_xlsx(ReportDocument& doc, const QString& path);
// A web page (UTF-8) with one table in the same rows as the workbook.
void write_html(ReportDocument& doc, const QString& path);
// Plain text (UTF-8), page by page as printed, ten characters per inch and six lines per inch;
// pages are separated by a form feed.
void write_text(ReportDocument& doc, const QString& path);
QString report_text(ReportDocument& doc);

} // namespace morvel::report
