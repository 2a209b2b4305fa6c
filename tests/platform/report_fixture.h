#pragma once
#include "platform/report/data_sources.h"
#include "platform/report/report_builder.h"
#include "platform/report/report_document.h"

#include <QProcess>

#include <memory>

namespace morvel::test {

// A journal of `rows` lines over accounts 311, 321, 501 ... (a new account every `per_account` rows).
inline std::shared_ptr<report::MemoryDataset> journal_rows(int rows, int per_account = 3) {
    auto ds = std::make_shared<report::MemoryDataset>(QStringList{"ucet", "doklad", "text", "castka"});
    const int accounts[] = {311, 321, 501, 518, 602};
    for (int i = 0; i < rows; ++i)
        ds->add_row({accounts[(i / per_account) % 5], i + 1, QStringLiteral("Položka č. %1").arg(i + 1),
                     (i + 1) * 10.5});
    return ds;
}

// The journal form as code builds it; detail lines 5 mm, so 50 lines fit a page.
inline report::ReportBuilder journal_form() {
    report::ReportBuilder b("TForm13qrDenik", "Účetní deník");
    b.master("denik").variable("roro");
    b.page_header(10, "hlava").text("Účetní deník", 0, 0, 100, 6).name("nadpis").bold();
    b.field("'Rok ' + roro", 110, 0, 40, 6);
    b.group_header(0, "ucet", 5, "skupina").field("'Účet ' + ucet", 0, 0, 60, 5).bold();
    b.detail(5, "radek").field("doklad", 0, 0, 20, 5).right();
    b.field("text", 25, 0, 80, 5).name("text");
    b.field("castka", 110, 0, 40, 5).format("# ##0.00").right().name("castka");
    b.group_footer(0, 5, "soucet").text("Celkem účet", 25, 0, 80, 5);
    b.field("SUM(castka)", 110, 0, 40, 5).format("# ##0.00").right().bold();
    b.summary(5, "zaver").text("Celkem", 25, 0, 80, 5);
    b.field("SUM(castka)", 110, 0, 40, 5).format("# ##0.00").right().bold();
    b.field("COUNT()", 160, 0, 20, 5).right();
    b.page_footer(7, "pata").field("'strana ' + PAGE + ' z ' + PAGES", 130, 1, 60, 5).right().name("strana");
    return b;
}

inline report::DataSources journal_sources(int rows, int per_account = 3) {
    report::DataSources s;
    s.add("denik", journal_rows(rows, per_account)).set("roro", 2026);
    return s;
}

// Output of a command (pdftotext, python3) run without a shell.
inline QString run_tool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace morvel::test
