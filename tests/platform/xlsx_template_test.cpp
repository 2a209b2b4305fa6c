#include "report_fixture.h"
#include "support/temp_folder.h"

#include "platform/file_error.h"
#include "platform/xlsx_template.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <xlsxwriter.h>

using namespace morvel;

namespace {

// A template as another program writes it: two sheets, a formatted empty cell, texts to overwrite.
void write_template(const QString& path) {
    lxw_workbook* book = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet* first = workbook_add_worksheet(book, "Aktiva");
    lxw_worksheet* second = workbook_add_worksheet(book, "Pasiva");
    lxw_format* amount = workbook_add_format(book);
    format_set_num_format(amount, "#,##0.00");
    worksheet_write_string(first, 1, 1, "Název", nullptr);    // B2
    worksheet_write_string(first, 2, 2, "starý text", nullptr);  // C3
    worksheet_write_blank(first, 16, 15, amount);              // P17
    worksheet_write_number(first, 16, 30, 99, nullptr);        // AE17
    worksheet_write_string(second, 9, 0, "ř. 70", nullptr);    // A10
    workbook_close(book);
}

// Every non-empty cell of the workbook as openpyxl reads it: "sheet!ref=type:value[|format]".
QStringList cells_of(const QString& path) {
    const QString script =
        "import openpyxl,sys\n"
        "wb=openpyxl.load_workbook(sys.argv[1])\n"
        "for ws in wb.worksheets:\n"
        "    for row in ws.iter_rows():\n"
        "        for c in row:\n"
        "            if c.value is None: continue\n"
        "            f='' if c.number_format=='General' else '|'+c.number_format\n"
        "            print(ws.title+'!'+c.coordinate+'='+type(c.value).__name__+':'+str(c.value)+f)\n";
    return test::run_tool("/usr/bin/python3", {"-c", script, path}).split('\n', Qt::SkipEmptyParts);
}

QByteArray bytes_of(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(XlsxTemplate, FillsCellsInPlaceKeepingFormatsAndTheTemplate) {
    test::TempFolder tmp;
    const QString source = tmp.file("sablona.xlsx"), target = tmp.file("vysledek.xlsx");
    write_template(source);
    const QByteArray before = bytes_of(source);
    fill_xlsx_template(source, target,
                       {{1, 17, "P", 1234567.891},
                        {1, 3, "C", QString("nový text")},
                        {1, 2, "A", QString(" před názvem")},  // before an existing cell of the row
                        {1, 1, "z", QString("první")},         // a row before every existing one
                        {1, 17, "AE", 0.0},
                        {2, 10, "AB", -150.0},
                        {2, 120, "A", QString("konec")}});
    EXPECT_EQ(bytes_of(source), before);
    EXPECT_EQ(cells_of(target), QStringList({"Aktiva!Z1=str:první", "Aktiva!A2=str: před názvem",
                                             "Aktiva!B2=str:Název", "Aktiva!C3=str:nový text",
                                             "Aktiva!P17=float:1234567.891|#,##0.00", "Aktiva!AE17=int:0",
                                             "Pasiva!A10=str:ř. 70", "Pasiva!AB10=int:-150",
                                             "Pasiva!A120=str:konec"}));
    EXPECT_FALSE(QFile::exists(target + ".part"));
}

TEST(XlsxTemplate, RefusalsLeaveNoWorkbookBehind) {
    test::TempFolder tmp;
    const QString source = tmp.file("sablona.xlsx");
    write_template(source);
    tmp.write("text.xlsx", "toto není sešit");
    const struct {
        QString source, target;
        XlsxCell cell;
    } cases[] = {
        {tmp.file("text.xlsx"), tmp.file("a.xlsx"), {1, 1, "A", 1.0}},
        {tmp.file("chybi.xlsx"), tmp.file("b.xlsx"), {1, 1, "A", 1.0}},
        {source, tmp.file("c.xlsx"), {3, 1, "A", 1.0}},  // a third sheet
        {source, tmp.file("d.xlsx"), {1, 1, "A1", 1.0}},
        {source, tmp.file("neni/e.xlsx"), {1, 1, "A", 1.0}},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(fill_xlsx_template(c.source, c.target, {c.cell}), FileError) << c.target.toStdString();
        EXPECT_FALSE(QFile::exists(c.target));
        EXPECT_FALSE(QFile::exists(c.target + ".part"));
    }
}

TEST(XlsxTemplate, ColumnLetters) {
    const std::pair<const char*, int> cases[] = {{"A", 1}, {"z", 26}, {"AA", 27}, {"AE", 31}, {"", 0}, {"A1", 0}, {"Č", 0}};
    for (const auto& [letters, number] : cases) EXPECT_EQ(xlsx_column_number(QString::fromUtf8(letters)), number) << letters;
}
