#include "grid_fixture.h"
#include "platform/code_page.h"
#include "shared/widgets/grid_helpers/grid_export.h"
#include "ui_helpers.h"

#include <QFile>
#include <QLabel>
#include <QProcess>
#include <gtest/gtest.h>

namespace morvel {
namespace {

using test::GridFixture;

// A grid of two rows: one whose name holds a quote and Czech letters, one whose name is blank.
void fill_two_rows(GridFixture& f) {
    f.db.exec("INSERT INTO Polozky (Nazev, Mnozstvi, Castka) VALUES (?, ?, ?)",
              {"Žluťoučký \"kůň\"", 3, 12.5});
    f.db.exec("INSERT INTO Polozky (Nazev, Mnozstvi, Castka) VALUES (NULL, 7, NULL)");
    f.open();
    f.model->setColumns({{"Nazev", "Název", {}}, {"Mnozstvi", "Množství", {}}, {"Castka", "Částka", {}}});
}

// The rows of the first sheet as openpyxl reads them: cells joined by "|", each with its type.
QStringList xlsx_rows(const QString& path) {
    const QString script =
        "import openpyxl,sys\n"
        "ws=openpyxl.load_workbook(sys.argv[1]).active\n"
        "for r in ws.iter_rows(values_only=True):\n"
        "    print('|'.join('' if v is None else type(v).__name__ + ':' + str(v) for v in r))\n";
    QProcess python;
    python.start("/usr/bin/python3", {"-c", script, path});
    python.waitForFinished(60000);
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QString::fromUtf8(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

TEST(GridExport, CsvHasTitlesQuotedTextsAndTheSameSeparatorsInEveryLine) {
    GridFixture f;
    fill_two_rows(f);
    const QString path = f.temp.file("export.csv");
    write_grid_csv(*f.model, path, ';', '"');
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(bytes, to_code_page("Název;Množství;Částka\r\n"
                                  "\"Žluťoučký \"kůň\"\";3;12,50\r\n"
                                  "\"\";7;\r\n",
                                  CodePage::Windows1250));
}

// Texts a spreadsheet would run as formulas are written after an apostrophe, in both CSV forms;
// a negative number stays a number.
TEST(GridExport, ATextThatBeginsLikeAFormulaIsWrittenAsText) {
    GridFixture f;
    for (const char* name : {"=HYPERLINK(\"x\")", "+420 123", "-3", "@SUM(A1)", "\tTab", "A=B"})
        f.db.exec("INSERT INTO Polozky (Nazev, Mnozstvi, Castka) VALUES (?, ?, ?)", {name, -1, -2.5});
    f.open();
    f.model->setColumns({{"Nazev", "Název", {}}, {"Mnozstvi", "Množství", {}}, {"Castka", "Částka", {}}});
    const QString csv = f.temp.file("export.csv");
    write_grid_csv(*f.model, csv, ';', '"');
    QFile grid_file(csv);
    ASSERT_TRUE(grid_file.open(QIODevice::ReadOnly));
    EXPECT_EQ(grid_file.readAll(), to_code_page("Název;Množství;Částka\r\n"
                                                "\"'=HYPERLINK(\"x\")\";-1;-2,50\r\n"
                                                "\"'+420 123\";-1;-2,50\r\n"
                                                "\"'-3\";-1;-2,50\r\n"
                                                "\"'@SUM(A1)\";-1;-2,50\r\n"
                                                "\"'\tTab\";-1;-2,50\r\n"
                                                "\"A=B\";-1;-2,50\r\n",
                                                CodePage::Windows1250));

    const QString delimited = f.temp.file("tabulka.txt");
    ASSERT_TRUE(write_delimited_file(*f.model, delimited, {{0, 2}, ';', true, {}}));
    QFile table_file(delimited);
    ASSERT_TRUE(table_file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(table_file.readAll()).split("\r\n");
    ASSERT_GE(lines.size(), 7);
    EXPECT_EQ(lines[1], "\"'=HYPERLINK(\"\"x\"\")\";-2,5;");
    EXPECT_EQ(lines[3], "\"'-3\";-2,5;");
    EXPECT_EQ(lines[6], "\"A=B\";-2,5;");
}

TEST(GridExport, CsvExportAsksForTheFileAndCancelWritesNothing) {
    GridFixture f;
    fill_two_rows(f);
    QString offered;
    const QString chosen = f.temp.file("vybrany.csv");
    set_save_file_chooser([&](QWidget*, const QString& default_path) {
        offered = default_path;
        return chosen;
    });
    auto box = test::answer_next_box();
    EXPECT_EQ(export_grid_to_csv(&f.grid, f.temp.file("adresar_export.csv"), ';', '"', true,
                                 "Export Adresáře proběhl v pořádku."),
              chosen);
    EXPECT_EQ(offered, f.temp.file("adresar_export.csv"));
    EXPECT_EQ(box->text, "Export Adresáře proběhl v pořádku.");
    EXPECT_TRUE(QFile::exists(chosen));

    set_save_file_chooser([](QWidget*, const QString&) { return QString(); });
    EXPECT_TRUE(export_grid_to_csv(&f.grid, f.temp.file("jiny.csv"), ';', '"', true, "Hotovo").isEmpty());
    EXPECT_FALSE(QFile::exists(f.temp.file("jiny.csv")));
    set_save_file_chooser({});
}

TEST(GridExport, WorkbookReadsBackWithNumbersAsNumbersAndTextsAsShown) {
    GridFixture f;
    fill_two_rows(f);
    QString opened;
    QLabel counter;
    const QString path = export_grid_to_excel(&f.grid, &counter, [&](const QString& file) { opened = file; });
    EXPECT_EQ(opened, path);
    EXPECT_TRUE(counter.text().isEmpty());
    const QStringList rows = xlsx_rows(path);
    QFile::remove(path);
    ASSERT_EQ(rows.size(), 3) << rows.join("\n").toStdString();
    EXPECT_EQ(rows[0], "str:Název|str:Množství|str:Částka");
    EXPECT_EQ(rows[1], "str:Žluťoučký \"kůň\"|int:3|float:12.5");
    EXPECT_EQ(rows[2], "|int:7|");
}

} // namespace
} // namespace morvel
