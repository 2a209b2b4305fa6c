/*
 * Drives the parameter statement windows through their own widgets, found by object name, and
 * checks what they show, store, print and export. A test writes a parameter table into the
 * fixture's database, hands values straight to the result window, or does both. Modal windows
 * block the call that opens them, so the handler that acts inside one is registered before the
 * click or key that raises it. Messages to the user go into the fixture's list instead of a
 * dialog. Dialogs, module state and locale are process-wide, so what a test changes it puts back.
 */
#include "ledger/core/parameter_statements/statement_compilation.h"
#include "ledger/core/tables/code_list_tables.h"
#include "ledger/windows/parameter_statements/parameter_check_window.h"
#include "ledger/windows/parameter_statements/parameter_dialog.h"
#include "ledger/windows/parameter_statements/parameter_statements_window.h"
#include "ledger/windows/parameter_statements/statement_result_window.h"
#include "ledger/windows/parameter_statements/statement_run_window.h"
#include "ledger/windows/list_grid.h"
#include "parameter_table_fixture.h"
#include "recap_journal_fixture.h"
#include "shared/core/czech_formats.h"
#include "shared/core/module_state.h"
#include "shared/core/user_dialogs.h"
#include "shared/ui_helpers.h"
#include "shared/widgets/message_window.h"
#include "support/checkout_paths.h"
#include "support/preview_text.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::ledger;

namespace {

// Books of January 2026 small enough to add up by hand. The organisation type picks the tables the
// window looks for: 1 the ROVY_H_ files, 2 ROVY_PRI.DB.
struct ParameterWindowFixture : test::LedgerJournalFixture {
    // Texts of inform and warn in order of arrival. Both share this one list, so a test sees what
    // was said but not by which of the two.
    QStringList told;

    explicit ParameterWindowFixture(int organisation_type = 1) {
        firm.makeCurrent();
        session.control.organisation_type = std::uint8_t(organisation_type);
        UserDialogs d;
        d.inform = [this](const QString& text) { told << text; };
        d.warn = d.inform;
        // Replaces the dialogs for the whole program: where a test builds two fixtures, messages
        // land in the one built last.
        install_user_dialogs(d);
        // Both sides agree: 1 000 against 700 + 300 in the first three rows, 500 against 500 in
        // the last two. The tests count on these sums, so a changed amount here moves the assets
        // of 1 200 and the result of 500 expected below.
        add({{0, 2026, 1, 11, 0, 1000.0, {}}, {0, 2026, 1, 411, 0, {}, 700.0}, {0, 2026, 1, 71, 0, {}, 300.0},
             {1, 2026, 1, 221, 0, 500.0, {}}, {1, 2026, 1, 601, 0, {}, 500.0}});
    }
    // The installed callbacks point into this fixture, so they have to be replaced before its list
    // goes away.
    ~ParameterWindowFixture() { install_widget_dialogs(); }

    void table(StatementLayout layout, std::initializer_list<test::ParameterTableRow> rows) {
        test::write_parameter_table(db(), layout, rows);
    }
};

// Searches the whole tree below the window, so nested panels need no path. A widget of the right
// name but another class counts as not found; the expectation then reports the name.
template <typename T> T* child(QWidget& w, const char* name) {
    T* found = w.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

} // namespace

// With only the Full table written, column 1 names its missing file while column 2 can be started.
// The second firm has no table at all, so even its own column 3 stays disabled.
TEST(ParameterStatementsWindow, ColumnsFollowTheTablesOfTheFirmsType) {
    ParameterWindowFixture f;
    f.table(StatementLayout::Full, {{"ROZVAHA", 1, ""}});
    ParameterStatementsWindow w(f.session);
    w.prepare();
    // A child widget reports isVisible only once its window is shown, so every visibility check
    // has to come after this.
    w.show();
    EXPECT_TRUE(child<QWidget>(w, "pnHospodarska")->isVisible());
    EXPECT_FALSE(child<QWidget>(w, "pnPrispevkova")->isVisible());
    EXPECT_TRUE(child<QWidget>(w, "pnExcel")->isVisible());
    EXPECT_FALSE(child<QPushButton>(w, "btSestavit1")->isVisible());  // the short form is never started
    EXPECT_TRUE(child<QLabel>(w, "lbChybi1")->isVisible());
    EXPECT_EQ(child<QLabel>(w, "lbChybi1")->text(), "Chybí soubor \"ROVY_H_Z.DB\".");
    EXPECT_TRUE(child<QPushButton>(w, "btSestavit2")->isEnabled());
    EXPECT_FALSE(child<QLabel>(w, "lbChybi2")->isVisible());
    EXPECT_EQ(child<QLabel>(w, "lbSestaveno1")->text(), "není");
    EXPECT_FALSE(child<QPushButton>(w, "btZobrazit1")->isVisible());

    ParameterWindowFixture contributory(2);
    ParameterStatementsWindow c(contributory.session);
    c.prepare();
    c.show();
    EXPECT_FALSE(child<QWidget>(c, "pnHospodarska")->isVisible());
    EXPECT_FALSE(child<QWidget>(c, "pnExcel")->isVisible());
    EXPECT_FALSE(child<QPushButton>(c, "btSestavit3")->isEnabled());
    EXPECT_EQ(child<QLabel>(c, "lbChybi3")->text(), "Chybí soubor \"ROVY_PRI.DB\".");
}

TEST(ParameterStatementsWindow, ParameterIsCorrectedWithItsLiveTestAndSumRowsAreRefused) {
    ParameterWindowFixture f;
    f.table(StatementLayout::Full, {{"ROZVAHA", 1, ""}, {"ROZVAHA", 5, "011,k071"}, {"ROZVAHA", 6, "012"}});
    ParameterStatementsWindow w(f.session);
    w.prepare();
    w.show();
    child<QPushButton>(w, "btAktualizovat2")->click();
    // An assertion rather than an expectation, because the steps below address the rows by index.
    ASSERT_EQ(w.grid()->rowCount(), 3);
    EXPECT_TRUE(child<QLabel>(w, "lbSoucet")->isVisible());  // row 1 is a sum row
    EXPECT_FALSE(child<QPushButton>(w, "btOpravit")->isEnabled());

    // Grid rows count from 0 in table order, so index 1 is the row with Radek 5.
    w.grid()->goToRow(1);
    EXPECT_FALSE(child<QLabel>(w, "lbSoucet")->isVisible());
    QStringList seen;
    test::on_next_modal([&](QWidget* d) {
        auto* edit = d->findChild<QLineEdit*>("edParametr");
        auto* save = d->findChild<QPushButton*>("btUlozit");
        // A line edit has focus only in an active window, and activation arrives asynchronously;
        // without the wait the focus check could run too early.
        d->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        EXPECT_TRUE(edit->hasFocus());
        edit->selectAll();
        QTest::keyClicks(edit, "011,x071");
        // The bad letter follows the four characters "011,", so the position reported is 5,
        // counted from 1.
        seen << d->findChild<QLabel*>("lbTest")->text();
        EXPECT_FALSE(save->isEnabled());
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, "1");
        // Set by the program rather than typed: setText emits textChanged but not textEdited, and
        // the live test has to follow this change too.
        edit->setText("011,k072");
        seen << d->findChild<QLabel*>("lbTest")->text();
        QTest::keyClick(save, Qt::Key_Return);
        // If saving was refused the dialog would stay open and its event loop would never return.
        // Rejecting it lets the test go on and fail at the expectations instead of hanging.
        if (d->isVisible()) static_cast<QDialog*>(d)->reject();
    });
    QTest::keyClick(w.grid(), Qt::Key_Return);
    EXPECT_EQ(seen, (QStringList{"chyba na posici 5", "bez chyby"}));
    // Radek alone identifies a row here because the table holds a single statement. Row 6 is read
    // as well to show that the update touched only the edited row.
    EXPECT_EQ(f.db().scalar("SELECT Parametr FROM \"ROVY_H_P.Db\" WHERE Radek = 5").toString(), "011,k072");
    EXPECT_EQ(f.db().scalar("SELECT Parametr FROM \"ROVY_H_P.Db\" WHERE Radek = 6").toString(), "012");
    // Saving must not throw the user back to the first row of the grid.
    EXPECT_EQ(w.grid()->currentRowIndex(), 1);

    // Esc in a dialog writes nothing.
    test::on_next_modal([](QWidget* d) {
        // The typed 9 changes the field, so a dialog that saved on closing would be caught by the
        // query after it.
        QTest::keyClicks(d->findChild<QLineEdit*>("edParametr"), "9");
        QTest::keyClick(d, Qt::Key_Escape);
    });
    QTest::keyClick(w.grid(), Qt::Key_Return);
    EXPECT_EQ(f.db().scalar("SELECT Parametr FROM \"ROVY_H_P.Db\" WHERE Radek = 5").toString(), "011,k072");

    // The account search keeps the rows that name it.
    child<QPushButton>(w, "btHledejUcet")->click();
    // Of the three parameters, empty, "011,k072" and "012", just the second contains 07, so one
    // row remains until the filter is lifted.
    QTest::keyClicks(child<QLineEdit>(w, "edHledej"), "07");
    child<QPushButton>(w, "btFiltruj")->click();
    EXPECT_EQ(w.grid()->rowCount(), 1);
    child<QPushButton>(w, "btZrusitFiltr")->click();
    EXPECT_EQ(w.grid()->rowCount(), 3);

    QString printed = test::preview_text_of([&] { child<QPushButton>(w, "btTisk")->click(); });
    EXPECT_TRUE(printed.contains("PARAMETRY  PRO  SESTAVENÍ  VYKAZŮ")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("011,k072"));
    EXPECT_TRUE(printed.contains("<<<  konec tisku  >>>"));

    // Leaving goes in two steps: with a table open for editing, Esc closes the table and brings
    // the columns back, while the window itself stays.
    QTest::keyClick(&w, Qt::Key_Escape);  // leaves the editing, not the window
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.openLayout());
    EXPECT_TRUE(child<QWidget>(w, "pnHospodarska")->isVisible());
}

// Goes the whole way through two nested modal windows: the main window opens TForm60 for the
// month, whose start button opens TForm61 with the result. Values are copied out inside the
// handlers, while those windows still exist.
TEST(ParameterStatementsWindow, CompilesTheStatementsOfAMonthAndShowsTheirLines) {
    ParameterWindowFixture f;
    // Row 5 nets 1 000 of account 011 with 300 of 071 to 700, and row 60 adds 500 of 221: assets 1
    // 200. Against them stand 700 of 411 in row 69 and the result of 500 from 601, again 1 200, so
    // no mismatch label may appear.
    f.table(StatementLayout::Full, {{"ROZVAHA", 1, ""},
                                    {"ROZVAHA", 3, ""},
                                    {"ROZVAHA", 4, ""},
                                    {"ROZVAHA", 5, "011,k071"},
                                    {"ROZVAHA", 60, "221"},
                                    {"ROZVAHA", 69, "411"},
                                    {"VÝSLEDOVKA", 1, "601"}});
    ParameterStatementsWindow w(f.session);
    w.prepare();
    w.show();
    QStringList lines;
    QString assets, result;
    // Starts as true so that the expectation at the end also fails if the result window never
    // opens.
    bool warned = true;
    test::on_modal_named("TForm60", [&](QWidget* run) {
        auto* month = run->findChild<QLineEdit*>("Edit1");
        auto* start = run->findChild<QPushButton*>("Button3");
        EXPECT_FALSE(run->findChild<QLineEdit*>("Edit2")->isEnabled());
        // Both digits are accepted as typed; it is the month 13 as a whole that keeps the start
        // disabled. A letter, by contrast, never enters the field, so "1x" leaves "1".
        QTest::keyClicks(month, "13");
        EXPECT_FALSE(start->isEnabled());
        month->clear();
        QTest::keyClicks(month, "1x");
        EXPECT_EQ(month->text(), "1");
        EXPECT_TRUE(start->isEnabled());
        // Registered from inside the outer handler, because the result window opens while the key
        // press on the start button is still being processed.
        test::on_modal_named("TForm61", [&](QWidget* result_window) {
            auto* r = static_cast<StatementResultWindow*>(result_window);
            for (const StatementTextLine& l : r->lines()) lines << l.text;
            assets = r->findChild<QLabel*>("lbAktiva")->text();
            result = r->findChild<QLabel*>("lbVysledek")->text();
            warned = r->findChild<QLabel*>("lbNesouhlasi1")->isVisible();
            QTest::keyClick(r, Qt::Key_Escape);
        });
        QTest::keyClick(start, Qt::Key_Return);
        // Reached only after the result window has closed; the run window is still open and has
        // listed its progress.
        EXPECT_GT(run->findChild<QListWidget*>("ListBox2")->count(), 3);
        QTest::keyClick(run, Qt::Key_Escape);
    });
    child<QPushButton>(w, "btSestavit2")->click();
    ASSERT_FALSE(lines.isEmpty());
    // QStringList::contains compares whole lines, so the 47 leading spaces that place the title
    // are part of the check. The date is the last day of month 1.
    EXPECT_TRUE(lines.contains(QString(47, ' ') + "ROZVAHA V PLNÉM ROZSAHU k 31.1.2026"));
    EXPECT_EQ(assets, "1 200,00 Kč");  // 1 000 fixed less 300 corrections, 500 at the bank
    EXPECT_EQ(result, "500,00 Kč");
    EXPECT_FALSE(warned);  // the sum rows are computed whether the table lists them or not
    EXPECT_TRUE(f.told.isEmpty()) << f.told.join('\n').toStdString();
}

// Two refusals at different moments: the faulty parameter stops the run before its window opens,
// the missing centre stops it inside that window, where the user can still supply it.
TEST(ParameterStatementsWindow, TableWithAFaultyRowIsRefusedAndContributoryNeedsItsCentres) {
    ParameterWindowFixture f;
    f.table(StatementLayout::Full, {{"ROZVAHA", 1, ""}, {"ROZVAHA", 5, "01x"}});
    ParameterStatementsWindow w(f.session);
    w.prepare();
    w.show();
    child<QPushButton>(w, "btSestavit2")->click();
    // Asserted first because the next line indexes the list.
    ASSERT_EQ(f.told.size(), 1);
    EXPECT_EQ(f.told[0], "Soubor \"ROVY_H_P.Db\" vykazuje logickou chybu.\nVýkaz: ROZVAHA, Řádek: 5, Parametr: 01x\n\n"
                         "Nelze pokračovat - proveďte kontrolu a opravu.");
    EXPECT_FALSE(w.runWindow());

    ParameterWindowFixture c(2);
    // A parameter with letters after the slash, "346/AÚ", is no fault in this layout: the run
    // below gets as far as its result.
    c.table(StatementLayout::Contributory, {{"ROZVAHA", 1, ""}, {"PŘÍLOHA", 1, "346/AÚ"}});
    ParameterStatementsWindow cw(c.session);
    cw.prepare();
    cw.show();
    bool result_shown = false;
    test::on_modal_named("TForm60", [&](QWidget* run) {
        EXPECT_TRUE(run->findChild<QLineEdit*>("Edit2")->isEnabled());
        QTest::keyClicks(run->findChild<QLineEdit*>("Edit1"), "12");
        // The centre in Edit2 is still empty, so this start ends in a message and moves the focus
        // to the field that lacks its value.
        QTest::keyClick(run->findChild<QPushButton*>("Button3"), Qt::Key_Return);
        // The window's own focus: whether the window is active yet is the platform's affair.
        EXPECT_EQ(run->focusWidget(), run->findChild<QLineEdit*>("Edit2"));
        // Registered between the two starts: the first is refused, the second, with centre 1
        // filled in, is the one that opens the result.
        test::on_modal_named("TForm61", [&](QWidget* r) {
            result_shown = true;
            QTest::keyClick(r, Qt::Key_Escape);
        });
        QTest::keyClicks(run->findChild<QLineEdit*>("Edit2"), "1");
        QTest::keyClick(run->findChild<QPushButton*>("Button3"), Qt::Key_Return);
        QTest::keyClick(run, Qt::Key_Escape);
    });
    cw.findChild<QPushButton*>("btSestavit3")->click();
    // Comparing the whole list proves that the second start raised no further message.
    EXPECT_EQ(c.told, QStringList{"Nezadali jste středisko, kde je provozována hlavní činnost."});
    EXPECT_TRUE(result_shown);
}

TEST(ParameterStatementsWindow, ResultIsCorrectedByHandAndPrinted) {
    // Holds the default locale of the process, which the next line changes and the end of the test
    // restores. The amounts typed and read below depend on the decimal comma.
    const QLocale before;
    apply_czech_formats();  // the decimal comma, as the program starts with it
    ParameterWindowFixture f;
    f.table(StatementLayout::Full,
            {{"ROZVAHA", 1, ""}, {"ROZVAHA", 5, "011,k071"}, {"VÝSLEDOVKA", 1, "601"}, {"VÝSLEDOVKA", 40, ""}});
    // The run window is bypassed: rows are read, parsed and compiled directly, and the result
    // window receives the same rows together with the values.
    const ParameterLoad load = load_parameter_lines(read_parameter_rows(f.db(), StatementLayout::Full), StatementLayout::Full);
    StatementCompilation request;
    request.year = 2026;
    request.month = 1;
    // Whole crowns also govern the correction dialog, which then takes no decimals.
    request.rounding = StatementRounding::Crowns;
    const StatementValues values = compile_parameter_statements(f.db(), load.lines, request)->values;
    StatementResultWindow w(f.session);
    w.setStatements(StatementLayout::Full, read_parameter_rows(f.db(), StatementLayout::Full), values,
                    {StatementLayout::Full, 2026, 1, StatementRounding::Crowns, "12345678"});
    w.show();
    // Looks for the grid line of income row 1. Lines without values, such as titles, are passed
    // over, and -1 remains if nothing matches, which the assertion below catches before the index
    // is used.
    int income_line = -1;
    for (int i = 0; i < int(w.lines().size()); ++i)
        if (w.lines()[size_t(i)].page == "V 1" && w.lines()[size_t(i)].row == 1 && w.lines()[size_t(i)].values) income_line = i;
    ASSERT_GE(income_line, 0);
    w.grid()->goToRow(0);
    EXPECT_FALSE(child<QPushButton>(w, "btOpravit")->isEnabled());  // a title line
    w.grid()->goToRow(income_line);
    ASSERT_TRUE(child<QPushButton>(w, "btOpravit")->isEnabled());
    test::on_next_modal([](QWidget* d) {
        d->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        auto* first = d->findChild<QLineEdit*>("edSloupec1");
        EXPECT_TRUE(first->hasFocus());
        EXPECT_EQ(first->text(), "500");
        first->selectAll();
        // Each key is checked as it comes: "-", "7" and "," pass and the "5" is dropped. The
        // remaining "-7," is saved as -7.
        QTest::keyClicks(first, "-7,5");  // whole crowns: no digit after the comma
        EXPECT_EQ(first->text(), "-7,");
        auto* second = d->findChild<QLineEdit*>("edSloupec2");
        second->clear();  // blank is 0
        QTest::keyClick(d->findChild<QPushButton*>("Button2"), Qt::Key_Return);
        if (d->isVisible()) static_cast<QDialog*>(d)->reject();
    });
    QTest::keyClick(w.grid(), Qt::Key_Return);
    // Indexed by row, then column. Row 1 with account 601 is the only income, so correcting it
    // from 500 to -7 turns the whole result to -7.
    EXPECT_DOUBLE_EQ(w.values().income[1][1], -7);
    EXPECT_DOUBLE_EQ(w.values().balance[83][1], -7);  // the result follows into the balance sheet
    EXPECT_EQ(w.grid()->currentRowIndex(), income_line);
    // In whole crowns the label carries no decimals, unlike the "500,00 Kč" of the compiled run
    // above.
    EXPECT_EQ(child<QLabel>(w, "lbVysledek")->text(), "-7 Kč");

    const QString printed = test::preview_text_of([&] { child<QPushButton>(w, "btTisk")->click(); });
    EXPECT_TRUE(printed.contains("ROZVAHA V PLNÉM ROZSAHU k 31.1.2026")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("Sestaveno dne:"));
    QLocale::setDefault(before);
}

TEST(ParameterStatementsWindow, FullCheckListsItsFindingsAndPrintsThem) {
    ParameterWindowFixture f;
    if (!f.db().tableExists("Osnova")) f.db().createTable(chart_table_def());
    // The chart must hold just the three accounts inserted next, or others would add findings of
    // their own.
    f.db().exec("DELETE FROM Osnova");
    for (const int su : {11, 71, 221})
        f.db().insert("Osnova", {{"Su", su}, {"Au", 0}, {"Nazev", "účet"}});
    // The two parameters name 011 twice, 071 once and 221 not at all, which gives one account for
    // each kind of finding expected below.
    f.table(StatementLayout::Full, {{"ROZVAHA", 5, "011,k071"}, {"ROZVAHA", 6, "011"}});
    ParameterStatementsWindow w(f.session);
    w.prepare();
    w.show();
    QStringList repeated, missing;
    QString printed;
    test::on_modal_named("TForm59", [&](QWidget* check) {
        auto* c = static_cast<ParameterCheckWindow*>(check);
        // The lists are read only once the print button has appeared; reading them as soon as the
        // window opens could find them incomplete.
        EXPECT_TRUE(test::wait_until([&] { return c->findChild<QPushButton*>("Button2")->isVisible(); }));
        for (int i = 0; i < c->list(1)->count(); ++i) repeated << c->list(1)->item(i)->text();
        for (int i = 0; i < c->list(4)->count(); ++i) missing << c->list(4)->item(i)->text();
        printed = test::preview_text_of([&] { c->findChild<QPushButton*>("Button2")->click(); });
    });
    child<QPushButton>(w, "btKontrola2")->click();
    // value() yields an empty string for a missing entry, so a short list fails the comparison
    // instead of breaking the index.
    EXPECT_EQ(repeated.value(0), "011        R  ř. 005");
    EXPECT_EQ(repeated.value(1), "011        R  ř. 006");
    EXPECT_TRUE(missing.contains("účet 011/000  načtený  2 krát"));
    EXPECT_TRUE(missing.contains("účet 221/000  načtený  0 krát"));
    EXPECT_TRUE(printed.contains("DIFERENCE ZADANÝCH PARAMETRŮ")) << printed.toStdString();
    EXPECT_TRUE(printed.contains("TEST NA OPAKOVANÝ ÚČET"));
    EXPECT_FALSE(printed.contains("KONTROLA LOGICKÝCH VAZEB"));  // no finding there
    EXPECT_TRUE(f.told.isEmpty()) << f.told.join("\n").toStdString();
}

TEST(ParameterStatementsWindow, ContributoryStatementsGoOntoTheDisketteOfDriveA) {
    ParameterWindowFixture f(2);
    StatementValues values;
    values.income[1][1] = 250;
    StatementResultWindow w(f.session);
    w.setStatements(StatementLayout::Contributory, {}, values,
                    {StatementLayout::Contributory, 2026, 3, StatementRounding::None, "4711"});
    w.show();
    EXPECT_TRUE(child<QWidget>(w, "pnDisketa")->isVisible());
    EXPECT_FALSE(child<QWidget>(w, "pnExcel")->isVisible());

    // The drive mapping is looked up in Morvel.ini under the install root, so the root is pointed
    // at the temporary folder for the length of the test.
    const QString before = module_state().install_root;
    module_state().install_root = f.temp.path();
    child<QPushButton>(w, "btMuzo")->click();  // drive A: is not mapped
    EXPECT_EQ(f.told, (QStringList{"Založte disketu do šachty.", "V šachtě není disketa - soubor nelze nahrát."}));

    const QString drive = f.temp.mkdir("disketa");
    // Maps drive A: to a plain folder. The window is already open, so the mapping has to be read
    // at the click, not at the start.
    f.temp.write("Morvel.ini", "[Jednotky]\nA=" + drive.toUtf8() + "\n");
    f.told.clear();
    child<QPushButton>(w, "btMuzo")->click();
    // The first message is again the request to insert the disk, the second the outcome.
    ASSERT_EQ(f.told.size(), 2);
    EXPECT_TRUE(f.told[1].startsWith("Soubor je nahraný na disketě.\n\nPočet vět v souboru: 1"));
    // The number 4711 from the heading is padded with zeros to eight digits for the file name.
    EXPECT_TRUE(QFileInfo::exists(drive + "/00004711.10"));
    EXPECT_TRUE(QFileInfo::exists(drive + "/jasuparm.fil"));
    EXPECT_TRUE(child<QPushButton>(w, "btMuzo")->isEnabled());
    EXPECT_EQ(child<QLabel>(w, "lbNadpis")->text(), "ROZVAHA  -  VÝKAZ  ZISKU  A  ZTRÁTY");

    f.told.clear();
    child<QPushButton>(w, "btAris")->click();  // ARIS takes thousands to two decimals only
    // One message only: the rounding is checked before the user is asked for a disk.
    EXPECT_EQ(f.told, QStringList{"Disketu nelze nahrát, protože výkaz není sestavený v tisících na 2 des.místa."});
    EXPECT_FALSE(QFileInfo::exists(drive + "/00004711.001"));
    module_state().install_root = before;
}

// Presses the same button three times: the first makes the workbook, the second asks and is told
// No, the third is refused because of a closed month.
TEST(ParameterStatementsWindow, BusinessStatementGoesIntoItsWorkbookOnceAskedToOverwrite) {
    ParameterWindowFixture f;
    QStringList asked;
    bool overwrite = false;
    // Replaces the fixture's dialogs, which have no answer to a yes or no question. Messages still
    // go to the fixture's list, and overwrite stays false, so each question is answered No.
    UserDialogs d;
    d.inform = [&](const QString& text) { f.told << text; };
    d.warn = d.inform;
    d.ask_yes_no = [&](const QString& question, const QString&) {
        asked << question;
        return overwrite;
    };
    install_user_dialogs(d);
    const QString templates_before = module_state().templates_folder;
    module_state().templates_folder = test::shipped_data("sablony");
    StatementValues values;
    values.balance[2][1] = 1500;
    StatementResultWindow w(f.session);
    w.setStatements(StatementLayout::Short, {}, values, {StatementLayout::Short, 2026, 3, StatementRounding::None, "4711"});
    w.show();
    EXPECT_FALSE(child<QWidget>(w, "pnDisketa")->isVisible());

    child<QPushButton>(w, "btExcelRozvaha")->click();
    // The name carries the last two digits of the year but no month, so every month of 2026 meets
    // the same file.
    const QString made = f.session.ledgerFolder + "/ro_zk_26.xlsx";
    ASSERT_TRUE(QFileInfo::exists(made)) << f.told.join("\n").toStdString();
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(child<QPushButton>(w, "btExcelRozvaha")->isEnabled());

    const QDateTime first = QFileInfo(made).lastModified();
    child<QPushButton>(w, "btExcelRozvaha")->click();  // answered No: the workbook stays
    ASSERT_EQ(asked.size(), 1);
    // Only the two ends of the question are compared, because the time of creation stands between
    // them.
    EXPECT_TRUE(asked[0].startsWith("POZOR: výkaz ve tvaru EXCEL již existuje.\n\nByl vytvořen dne ")) << asked[0].toStdString();
    EXPECT_TRUE(asked[0].endsWith(" hod.\n\n\nSmazat a přepsat?\n"));
    EXPECT_EQ(QFileInfo(made).lastModified(), first);

    child<QPushButton>(w, "btExcelVykaz")->click();
    EXPECT_TRUE(QFileInfo::exists(f.session.ledgerFolder + "/vy_zk_26.xlsx"));

    // Indexed by month number, 12 being December. The statement is for March, yet a closed
    // December blocks the workbook of the year. The flag is set with the window open, so it has to
    // be read at the click.
    f.session.control.closed_months[12] = true;
    f.told.clear();
    child<QPushButton>(w, "btExcelRozvaha")->click();
    EXPECT_EQ(f.told, QStringList{"Výkaz v EXCELu nelze sestavit,\nprotože prosinec 2026 je již zablokovaný."});
    module_state().templates_folder = templates_before;
}
