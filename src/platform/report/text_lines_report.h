#pragma once
#include "platform/report/data_sources.h"
#include "platform/report/report_model.h"

#include <QStringList>

namespace morvel::report {

// Lines of plain text printed as they are, one a line in a fixed-width font: the printouts that
// once went straight to the printer as text.
Report text_lines_report(const QString& name, const QString& title);
DataSources text_lines_sources(const QStringList& lines);

} // namespace morvel::report
