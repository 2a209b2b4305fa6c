#pragma once
#include "platform/report/page_output.h"
#include "platform/report/report_document.h"
#include "platform/report_fixture.h"
#include "support/temp_folder.h"

namespace morvel::test {

// The report written to a PDF in `temp` and read back by pdftotext, laid out as on the page.
inline QString printed_text(const TempFolder& temp, const report::Report& report, const report::DataSources& sources) {
    report::ReportDocument doc(report, sources);
    const QString pdf = temp.file(QStringLiteral("tisk.pdf"));
    report::write_pdf(doc, pdf);
    return run_tool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}

// pdftotext lays text out by position: a text is looked for with every run of blanks as one.
inline bool printed_has(const QString& printed, const QString& text) {
    return printed.simplified().contains(text.simplified());
}

} // namespace morvel::test
