#include "report_fixture.h"
#include "support/temp_folder.h"

#include "platform/report/file_outputs.h"
#include "platform/printing/printer_output.h"
#include "platform/report/report_error.h"

#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::report;

TEST(ReportOutput, PdfHoldsTheTextsOfEveryPage) {
    test::TempFolder tmp;
    ReportDocument doc(test::journal_form().build(), test::journal_sources(100, 1000));
    write_pdf(doc, tmp.file("denik.pdf"));
    const QString text = test::run_tool("pdftotext", {"-layout", tmp.file("denik.pdf"), "-"});
    EXPECT_TRUE(text.contains("Účetní deník"));
    EXPECT_TRUE(text.contains("strana 1 z 2"));
    EXPECT_TRUE(text.contains("strana 2 z 2"));
    EXPECT_TRUE(text.contains("Položka č. 100"));
    EXPECT_TRUE(text.contains("53 025,00"));  // 10.5 * 5050
    EXPECT_EQ(text.count('\f'), 2);
}

TEST(ReportOutput, PrintIntoFileKeepsThePageRange) {
    test::TempFolder tmp;
    ReportDocument doc(test::journal_form().build(), test::journal_sources(300, 1000));
    PrintOptions options;
    options.output_file = tmp.file("tisk.pdf");
    options.pages = {2, 3};
    print_report(doc, options);
    const QString text = test::run_tool("pdftotext", {tmp.file("tisk.pdf"), "-"});
    EXPECT_FALSE(text.contains("strana 1 z"));
    EXPECT_TRUE(text.contains("strana 2 z 6"));
    EXPECT_TRUE(text.contains("strana 3 z 6"));
    EXPECT_FALSE(text.contains("strana 4 z"));
}

TEST(ReportOutput, UnknownPrinterIsRefusedByName) {
    ReportDocument doc(test::journal_form().build(), test::journal_sources(3));
    PrintOptions options;
    options.printer = "Neexistující tiskárna";
    try {
        print_report(doc, options);
        FAIL();
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.message().contains("Neexistující tiskárna"));
    }
}

TEST(ReportOutput, WorkbookHasRowsForGroupsDetailsAndSummary) {
    test::TempFolder tmp;
    ReportDocument doc(test::journal_form().build(), test::journal_sources(4));
    write_xlsx(doc, tmp.file("denik.xlsx"));
    const QString script =
        "import openpyxl,sys\n"
        "ws=openpyxl.load_workbook(sys.argv[1]).active\n"
        "for r in ws.iter_rows(values_only=True): print('|'.join('' if v is None else str(v) for v in r))\n";
    const QStringList rows = test::run_tool("/usr/bin/python3", {"-c", script, tmp.file("denik.xlsx")}).split('\n', Qt::SkipEmptyParts);
    // Group 311 header, 3 details, footer; group 321 header, 1 detail, footer; summary with the count
    // in a column of its own.
    ASSERT_EQ(rows.size(), 9) << rows.join("\n").toStdString();
    EXPECT_EQ(rows[0], "|Účet 311||");
    EXPECT_EQ(rows[1], "1|Položka č. 1|10.5|");
    EXPECT_EQ(rows[4], "|Celkem účet|63|");
    EXPECT_EQ(rows[6], "4|Položka č. 4|42|");
    EXPECT_EQ(rows[8], "|Celkem|105|4");
}

TEST(ReportOutput, TextAndHtmlFollowThePrintedPage) {
    test::TempFolder tmp;
    ReportDocument doc(test::journal_form().build(), test::journal_sources(4));
    write_text(doc, tmp.file("denik.txt"));
    const QStringList lines = QString::fromUtf8(tmp.read("denik.txt")).split('\n');
    ASSERT_GT(lines.size(), 5);
    EXPECT_EQ(lines[0], "Účetní deník                               Rok 2026");
    EXPECT_TRUE(lines.contains("       1  Položka č. 1                                10,50"))
        << lines.join("\n").toStdString();
    EXPECT_TRUE(lines.contains("          Celkem                                     105,00           4"));
    EXPECT_EQ(lines[lines.size() - 2].trimmed(), "strana 1 z 1");

    write_html(doc, tmp.file("denik.html"));
    const QString html = QString::fromUtf8(tmp.read("denik.html"));
    EXPECT_TRUE(html.contains("<td>Položka č. 4</td><td class=\"n\">42,00</td>"));
    EXPECT_TRUE(html.contains("<title>Účetní deník</title>"));
}

TEST(ReportOutput, PageImagePaintsOnlyThatPage) {
    ReportDocument doc(test::journal_form().build(), test::journal_sources(200, 1000));
    EXPECT_FALSE(doc.finished());
    doc.step(10);  // part of the data is enough to paint page 1
    ASSERT_GE(doc.page_count(), 1);
    const QImage page = doc.page_image(0, 72);
    EXPECT_EQ(page.width(), qRound(210 / 25.4 * 72));
    int dark = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) dark += qGray(page.pixel(x, y)) < 128;
    EXPECT_GT(dark, 100);
}
