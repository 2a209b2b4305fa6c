#pragma once
#include "platform/report/page_output.h"

#include <QString>
#include <QStringList>

namespace morvel::report {

// The file kinds a laid-out report is saved as, PDF first.
struct ReportFileKind {
    QString suffix;       // "pdf"
    QString description;  // "Dokument PDF"
};
const QList<ReportFileKind>& report_file_kinds();
// File-dialog filters of the kinds, in the same order ("Dokument PDF (*.pdf)").
QStringList report_file_filters();

// Writes the report into a file of the kind its suffix names (a missing suffix is taken as PDF and
// added); the path written. Throws ReportError for an unknown suffix or a file that cannot be written.
QString write_report_file(ReportDocument& doc, const QString& path, PageRange pages = {});

// A file name made of the report's title: letters, digits, blanks and dashes, never empty.
QString report_file_stem(const QString& title);

} // namespace morvel::report
