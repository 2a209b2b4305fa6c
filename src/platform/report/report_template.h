#pragma once
#include "platform/report/report_model.h"

#include <QString>

namespace morvel::report {

// User-editable report templates: readable JSON files with the extension ".mrt" (described in
// docs/REPORT_TEMPLATES.md). A template holds layout, expressions and the names of its datasets
// and variables; it never runs code.
inline const QString template_extension = QStringLiteral(".mrt");

// The template file for a report name as the programs give it ("uc_denik.fr3" or "uc_denik"),
// looked up in `folder` without regard to case. Throws ReportError when there is none.
QString template_file(const QString& folder, const QString& report_name);

// Reads a template; throws ReportError with the file name and the line of the fault.
Report load_template(const QString& path);
Report parse_template(const QByteArray& json, const QString& path_for_messages);

// Writes a report as a template (band callbacks and formatters are code and are not written).
QByteArray template_json(const Report& report);
void save_template(const Report& report, const QString& path);

} // namespace morvel::report
