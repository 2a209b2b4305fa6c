#include "platform/ini_file.h"
#include "platform/store/database.h"
#include "service/core/table_tools/table_browse.h"
#include "service/windows/table_tools/table_browser_window.h"
#include "service/windows/table_tools/table_export_window.h"
#include "shared/widgets/kv_combo_box.h"
#include "shared/ui_helpers.h"
#include "support/service_fixture.h"
#include "support/xlsx_rows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::service;
using morvel::test::answer_next_box;
using morvel::test::on_modal_named;
using morvel::test::ServiceFixture;

namespace {

// A chart of accounts with a name that holds quotes, the separator and a line break.
void write_chart(const QString& ledger) {
    store::Database db(ledger);
    db.createTable(store::TableBuilder("Osnova").autoInc("Pocitadlo").text("Su", 3).text("Au", 3)
                       .text("Nazev", 60).number("Zustatek").date("Od").build());
    db.insert("Osnova", {{"Su", "311"}, {"Au", "000"}, {"Nazev", "Odběratelé \"tuzemsko\"; hlavní\nřada"},
                         {"Zustatek", 1234.5}, {"Od", QDate(2026, 1, 2)}});
    db.insert("Osnova", {{"Su", "321"}, {"Au", "001"}, {"Nazev", "Dodavatelé"}, {"Zustatek", -2.0}});
}

void pick(QListWidget* list, const QString& text) {
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    found.front()->setSelected(true);
}

// Rows of a delimited file as Python's csv module reads them, cells joined by "|".
QStringList csv_rows(const QString& path, const QString& separator) {
    const char* script = R"PY(
import csv, sys
with open(sys.argv[1], newline='', encoding='cp1250') as f:
    for row in csv.reader(f, delimiter=sys.argv[2]):
        print('|'.join(row).replace('\n', '\\n'))
)PY";
    QProcess python;
    python.start("/usr/bin/python3", {"-c", script, path, separator});
    python.waitForFinished(30000);
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QString::fromUtf8(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

// Answers the next password boxes in turn, one text each.
void answer_passwords(QStringList typed) {
    if (typed.isEmpty()) return;
    on_modal_named("Pristup", [typed](QWidget* box) mutable {
        auto* input = static_cast<QInputDialog*>(box);
        input->setTextValue(typed.takeFirst());
        answer_passwords(typed);
        input->accept();
    });
}

void answer_password(const QString& typed) {
    answer_passwords({typed});
}

} // namespace

TEST(TableBrowse, QuotesTableNamesAndReportsTheStructure) {
    EXPECT_EQ(table_select_statement("Rid-DPH"), QStringLiteral("SELECT * FROM \"Rid-DPH\""));
    EXPECT_EQ(table_select_statement("a\"b"), QStringLiteral("SELECT * FROM \"a\"\"b\""));
    EXPECT_TRUE(is_select_statement("select * from x"));
    EXPECT_FALSE(is_select_statement(" select * from x"));
    EXPECT_FALSE(is_select_statement("UPDATE x SET a = 1"));
    EXPECT_TRUE(is_select_statement("WITH RECURSIVE n(x) AS (SELECT 1) SELECT x FROM n"));
    EXPECT_FALSE(is_select_statement("without_table"));
    const store::TableDef def = store::TableBuilder("Osnova").autoInc("Pocitadlo").text("Su", 3).number("Kc").build();
    const QStringList report = structure_report("Ucet", "Osnova", def);
    ASSERT_EQ(report.size(), 7);
    EXPECT_EQ(report[0], QStringLiteral("MORVEL 7 (UCET) - OSNOVA"));
    EXPECT_EQ(report[2], QStringLiteral("Name                     \tType           \tSize \tPrec "));
    EXPECT_EQ(report[3], QString(61, u'-'));
    EXPECT_EQ(report[5], QStringLiteral("Su                       \tTStringField   \t3    \t0    "));
    EXPECT_EQ(report[6].section(u'\t', 1, 1).trimmed(), QStringLiteral("TFloatField"));
}

TEST(TableBrowse, UnlockPasswordIsKeptAsAHashAndAMissingOrDamagedOneUnlocksNothing) {
    ServiceFixture f;
    // No password set: no word unlocks, the old shipped one neither, and nothing is written.
    EXPECT_FALSE(unlock_password_set(f.ini));
    for (const char* typed : {"tulbex", "", "TULBEX"}) EXPECT_FALSE(check_unlock_password(f.ini, typed)) << typed;
    EXPECT_TRUE(read_ini_value(f.ini, "Obsluzne", "heslo_tabulek", {}).isEmpty());

    set_unlock_password(f.ini, "nove heslo");
    const QString stored = read_ini_value(f.ini, "Obsluzne", "heslo_tabulek", {});
    EXPECT_TRUE(stored.startsWith("pbkdf2-sha256$"));
    EXPECT_FALSE(stored.contains("nove"));
    EXPECT_TRUE(unlock_password_set(f.ini));
    EXPECT_FALSE(check_unlock_password(f.ini, "tulbex"));
    EXPECT_TRUE(check_unlock_password(f.ini, "nove heslo"));

    // A damaged setting (cut, or typed in the clear) locks again.
    for (const QString& damaged : {stored.left(stored.size() - 4), QStringLiteral("nove heslo")}) {
        write_ini_value(f.ini, "Obsluzne", "heslo_tabulek", damaged);
        EXPECT_FALSE(unlock_password_set(f.ini));
        EXPECT_FALSE(check_unlock_password(f.ini, "nove heslo"));
    }
}

TEST(TableBrowserWindow, ShowsATableAndChangesItOnlyAfterTheUnlock) {
    ServiceFixture f;
    write_chart(f.firm.ledgerFolder());
    TableBrowserWindow window;
    window.show();
    auto* firms = window.findChild<QListWidget*>("scFirmy");
    auto* modules = window.findChild<QListWidget*>("scModuly");
    auto* tables = window.findChild<QListWidget*>("scTabulky");
    auto* sql = window.findChild<TkvMemo*>("scSQL");
    auto* grid = window.findChild<QTableView*>("DBGrid1");
    auto* editing = window.findChild<QCheckBox*>("scUpravy");
    pick(firms, "AGRO23");
    EXPECT_TRUE(modules->findItems("MZDY", Qt::MatchExactly).size() == 1);
    pick(modules, "UCET");
    pick(tables, "Osnova");
    EXPECT_EQ(sql->toPlainText(), QStringLiteral("SELECT * FROM \"Osnova\""));
    EXPECT_EQ(window.findChild<QLabel*>("lbPocet")->text(), QStringLiteral("Záznamů: 2"));
    EXPECT_EQ(grid->model()->index(0, 1).data().toString(), QStringLiteral("311"));
    EXPECT_TRUE(window.findChild<QPlainTextEdit*>("Memo1")->toPlainText().startsWith("MORVEL 7 (UCET) - OSNOVA"));

    // Locked: neither a statement that writes nor an edit in the grid reaches the table.
    auto refused = answer_next_box();
    EXPECT_FALSE(window.run_statement("UPDATE Osnova SET Nazev = 'x'"));
    EXPECT_TRUE(refused->seen);
    EXPECT_FALSE(grid->model()->flags(grid->model()->index(0, 3)) & Qt::ItemIsEditable);
    const auto count_named = [&](const char* name) {
        return store::Database(f.firm.ledgerFolder()).scalar("SELECT COUNT(*) FROM Osnova WHERE Nazev = ?", {name}).toInt();
    };
    EXPECT_EQ(count_named("x"), 0);

    // No password set yet: the box stays locked and says how to set one.
    auto locked = answer_next_box();
    editing->click();
    EXPECT_FALSE(editing->isChecked());
    EXPECT_TRUE(locked->text.contains("dokud není nastaveno heslo")) << locked->text.toStdString();

    // Set in the window, asked twice; a mismatch changes nothing.
    auto mismatch = answer_next_box();
    answer_passwords({"spravce1", "spravce2"});
    window.findChild<QPushButton*>("btHeslo")->click();
    EXPECT_EQ(mismatch->text, QStringLiteral("Hesla se neshodují, heslo se nemění."));
    EXPECT_FALSE(unlock_password_set(f.ini));
    auto set = answer_next_box();
    answer_passwords({"spravce1", "spravce1"});
    window.findChild<QPushButton*>("btHeslo")->click();
    EXPECT_EQ(set->text, QStringLiteral("Heslo bylo změněno."));

    answer_password("spatne");
    editing->click();
    EXPECT_FALSE(editing->isChecked());

    answer_password("spravce1");
    editing->click();
    ASSERT_TRUE(editing->isChecked());
    ASSERT_TRUE(window.run_statement(sql->toPlainText()));
    EXPECT_TRUE(grid->model()->setData(grid->model()->index(1, 3), QStringLiteral("Dodavatelé tuzemsko")));
    EXPECT_EQ(count_named("Dodavatelé tuzemsko"), 1);
    EXPECT_TRUE(window.run_statement("UPDATE Osnova SET Nazev = 'x' WHERE Su = '321'"));
    EXPECT_EQ(count_named("x"), 1);

    // Two statements in the box: refused whole, neither runs, no success.
    auto several = answer_next_box();
    EXPECT_FALSE(window.run_statement("UPDATE Osnova SET Nazev = 'y'; DELETE FROM Osnova"));
    EXPECT_TRUE(several->seen);
    EXPECT_EQ(count_named("y"), 0);
    EXPECT_EQ(store::Database(f.firm.ledgerFolder()).scalar("SELECT COUNT(*) FROM Osnova").toInt(), 2);
    // One statement with its semicolon and a comment after it still runs.
    EXPECT_TRUE(window.run_statement("UPDATE Osnova SET Nazev = 'z' WHERE Su = '321'; -- oprava"));
    EXPECT_EQ(count_named("z"), 1);

    // A statement the store rejects shows the error window and no rows.
    auto error = answer_next_box();
    EXPECT_FALSE(window.run_statement("SELECT * FROM Neni"));
    EXPECT_TRUE(error->seen);
    EXPECT_EQ(grid->model()->rowCount(), 0);
}

// A statement that would never end (a recursive query without a bound) is stopped by
// "Přerušit" or by Esc; the window stays open and runs the next statement.
TEST(TableBrowserWindow, AStatementThatNeverEndsIsStoppedByItsButtonOrByEsc) {
    ServiceFixture f;
    write_chart(f.firm.ledgerFolder());
    TableBrowserWindow window;
    test::show_active(&window);
    pick(window.findChild<QListWidget*>("scFirmy"), "AGRO23");
    pick(window.findChild<QListWidget*>("scModuly"), "UCET");
    auto* stop = window.findChild<QPushButton*>("btPrerusit");
    ASSERT_NE(stop, nullptr);
    const std::function<void()> ways[] = {[stop] { stop->click(); },
                                          [&window] { test::press_key(&window, Qt::Key_Escape); }};
    for (const auto& way : ways) {
        bool offered = false;
        QTimer::singleShot(0, test::test_scope(), [&] {
            QTimer::singleShot(0, test::test_scope(), [&] {
                offered = stop->isVisible();
                way();
            });
        });
        auto told = answer_next_box();
        EXPECT_FALSE(window.run_statement(
            "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) SELECT count(*) FROM n"));
        EXPECT_TRUE(offered);
        EXPECT_EQ(told->text, QStringLiteral("Příkaz byl přerušen."));
        EXPECT_TRUE(window.isVisible());
        EXPECT_FALSE(stop->isVisible());
    }
    EXPECT_TRUE(window.run_statement("SELECT * FROM Osnova"));
    EXPECT_EQ(window.findChild<QTableView*>("DBGrid1")->model()->rowCount(), 2);
}

TEST(TableExportWindow, WritesTheTickedColumnsInGridOrderReadableAsCsv) {
    ServiceFixture f;
    write_chart(f.firm.ledgerFolder());
    TableExportWindow window;
    window.show();
    const QString table = f.firm.ledgerFolder() + "/Osnova.db";
    window.set_file_chooser([&] { return table; });
    auto* csv = window.findChild<QPushButton*>("Button2");
    auto* xls = window.findChild<QPushButton*>("Button4");
    auto* fields = window.findChild<QListWidget*>("List");
    EXPECT_FALSE(csv->isEnabled());
    window.findChild<QPushButton*>("Button1")->click();
    ASSERT_TRUE(csv->isEnabled());
    ASSERT_EQ(fields->count(), 6);

    // Counter out, the name column moved to the front.
    fields->item(0)->setCheckState(Qt::Unchecked);
    auto* header = window.findChild<QTableView*>("DBGrid1")->horizontalHeader();
    header->moveSection(header->visualIndex(3), 0);
    EXPECT_EQ(fields->item(0)->text(), QStringLiteral("Nazev"));

    window.findChild<QComboBox*>("ComboBox1")->setCurrentIndex(1);
    auto done = answer_next_box();
    csv->click();
    const QString written = f.firm.ledgerFolder() + "/Osnova.txt";
    EXPECT_EQ(done->text, "Data byla exportována do souboru:\n" + written);
    QFile file(written);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("Nazev;Su;Au;Zustatek;Od;\r\n")) << bytes.left(40).toStdString();
    EXPECT_EQ(csv_rows(written, ";"),
              QStringList({"Nazev|Su|Au|Zustatek|Od|", "Odběratelé \"tuzemsko\"; hlavní\\nřada|311|000|1234,5|2.1.2026|",
                           "Dodavatelé|321|001|-2||"}));

    // Nothing ticked: nothing to export.
    for (int i = 0; i < fields->count(); ++i) fields->item(i)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(csv->isEnabled());
    EXPECT_FALSE(xls->isEnabled());
    fields->item(0)->setCheckState(Qt::Checked);

    // The workbook takes every column, hidden ones too.
    QString workbook;
    window.set_workbook_opener([&](const QString& path) { workbook = path; });
    xls->click();
    ASSERT_FALSE(workbook.isEmpty());
    const QStringList rows = morvel::test::xlsx_rows(workbook);
    ASSERT_EQ(rows.size(), 4);  // the first name spans two lines
    EXPECT_EQ(rows[0], QStringLiteral("str:Pocitadlo|str:Su|str:Au|str:Nazev|str:Zustatek|str:Od"));
    EXPECT_TRUE(rows[3].startsWith(QStringLiteral("int:2|str:321|str:001|str:Dodavatelé|")));
    QFile::remove(workbook);
}
