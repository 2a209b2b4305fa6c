/*
 * Drives the survey windows as a user would: widgets are found by object name, filled and clicked,
 * and the outcome is read from labels, grids, message boxes and the firm's tables. The sources
 * from the items window go to the employer window, which runs the survey and opens the results
 * window, where the batch is written. A modal window holds up the click that opens it, so
 * answer_next_box or on_modal_named has to be set up before that click and its findings read
 * afterwards. The last two tests cover the survey values on the personnel cards, first through
 * their window and then directly on the store.
 */
#include "payroll/core/tables/payroll_tables.h"
#include "platform/code_page.h"
#include "service/core/payroll_utilities/card_survey_values.h"
#include "service/core/salary_survey/isp_items.h"
#include "service/salary_survey_fixture.h"
#include "service/windows/payroll_utilities/survey_card_window.h"
#include "service/windows/salary_survey/isp_employer_window.h"
#include "service/windows/salary_survey/isp_items_window.h"
#include "service/windows/salary_survey/isp_results_window.h"
#include "shared/ui_helpers.h"
#include "shared/widgets/kv_combo_box.h"
#include "shared/core/action_error.h"
#include "shared/widgets/kv_edit.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::service;
using morvel::test::answer_next_box;
using morvel::test::on_modal_named;
using morvel::test::SurveyFirm;

namespace {

// Returns null when no widget of type T has that object name, so the names used in the tests must
// match those the windows set.
template <typename T> T* child(QWidget* window, const char* name) {
    return window->findChild<T*>(QString::fromLatin1(name));
}

// The employer items the batch needs, typed into the employer window.
void fill_employer(QWidget* window) {
    // Entry i goes to the field Edit(i+1). The null entry leaves Edit4 with whatever the window
    // put there, while the empty text actively clears Edit1.
    const char* texts[] = {"", "7", "cz0201", nullptr, "12", "3600000", "12,5", "13", "3500000", "0",
                           "Obec Lhota", "Alena Mzdová", "495000111", "mzdy@lhota.cz"};
    for (int i = 0; i < 14; ++i)
        if (texts[i]) child<TkvEdit>(window, QString("Edit%1").arg(i + 1).toLatin1())->setText(QString::fromUtf8(texts[i]));
}

// Every month of the period has both tables, so the run asks nothing before it starts.
void complete_months(SurveyFirm& f) {
    // Creates just the tables that are missing, and empty ones, so the payroll rows already in the
    // firm stay as they are.
    for (int m = 1; m <= 6; ++m)
        for (const char* stem : {"Hrube", "Listin"})
            if (!f.db.tableExists(payroll::month_table_name(stem, m)))
                f.db.createTable(payroll::month_table_layout(stem, m));
}

} // namespace

// Opens with the default sources, corrects them cell by cell and closes. Grid row r shows item
// r+1: the source is in column 3, the fault mark in column 4.
TEST(SalarySurveyItemsWindow, MarksTheRejectedSourcesAndKeepsTheSourcesOnClosing) {
    SurveyFirm f;
    IspItemsWindow window;
    window.open(f.firm.payrollFolder(), 2025);
    window.show();
    QTableWidget* grid = window.grid();
    auto* next = child<QPushButton>(&window, "Button3");
    // 42 is the number of default sources the check rejects; the way on stays closed while any is
    // left.
    EXPECT_EQ(child<QLabel>(&window, "Label24")->text(), "42 x chyba");
    EXPECT_FALSE(next->isEnabled());
    EXPECT_EQ(grid->item(0, 4)->text(), "chyba");
    EXPECT_EQ(grid->item(2, 3)->text(), "osobní číslo");
    // The source of item 3 is fixed, so its cell cannot be edited, unlike that of item 16 below.
    EXPECT_FALSE(grid->item(2, 3)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(grid->item(15, 3)->flags() & Qt::ItemIsEditable);
    EXPECT_EQ(grid->item(20, 2)->text(), ">>>");

    // Fixed rows are left out, as the user could not type there. Every setText triggers the check
    // again, so the fault label empties after the last correction.
    for (int r = 0; r < kIspItemCount; ++r)
        if (isp_item(r + 1).editable) grid->item(r, 3)->setText(f.sources[r]);
    EXPECT_TRUE(child<QLabel>(&window, "Label24")->text().isEmpty());
    EXPECT_TRUE(next->isEnabled());
    EXPECT_TRUE(grid->item(0, 4)->text().isEmpty());

    // Leaving with Esc also saves the sources; the window offers no way to discard them here.
    window.reject();  // Esc
    const QStringList saved = read_isp_sources(f.firm.payrollFolder());
    // Index 29 is item 30, one of those typed above; index 57 is a fixed one that was never
    // touched.
    EXPECT_EQ(saved[29], "VL01+05-07");
    EXPECT_EQ(saved[57], "VL modul 54");
}

// After a failed run the window must be usable again: the run button enabled, the progress display
// gone and the window still open.
TEST(SalarySurveyEmployerWindow, ARunStoppedByAnErrorGivesTheWindowBack) {
    SurveyFirm f;
    // Without this the missing month tables would raise a question first, and the prepared answer
    // would go to that box instead of the error.
    complete_months(f);
    f.compensation(26, 2, 0, 1, 1, "", "0:00", "0:00");  // a fund that is no time stops the run
    IspEmployerWindow window;
    window.open(f.firm.payrollFolder(), 2025, "Podklady", f.sources);
    window.show();
    // The number typed into Edit15 is carried over to Edit16, which narrows the run to employee
    // 26, the one with the bad fund.
    test::type_keys(child<TkvEdit>(&window, "Edit15"), "26");
    EXPECT_EQ(child<TkvEdit>(&window, "Edit16")->text(), "26");
    auto* run = child<QPushButton>(&window, "Button2");
    auto* enter = child<QPushButton>(&window, "Button3");
    EXPECT_FALSE(enter->isEnabled());  // no ISP.db yet
    EXPECT_FALSE(child<QLabel>(&window, "lbBylVytvoren")->isVisible());
    // Must be prepared before the click, because the box opens while click() is still running.
    auto box = answer_next_box();
    run->click();
    EXPECT_TRUE(box->seen);
    EXPECT_TRUE(box->text.startsWith("Pracovník 26:")) << box->text.toStdString();
    EXPECT_TRUE(run->isEnabled());
    // The failed run created no ISP table, so there are still no results to enter.
    EXPECT_FALSE(enter->isEnabled());
    EXPECT_FALSE(child<QProgressBar>(&window, "ProgressBar1")->isVisible());
    EXPECT_TRUE(child<QLabel>(&window, "lbPostup")->text().isEmpty());
    EXPECT_TRUE(window.isVisible());
}

// Goes the whole way from the employer window through the run and the results window to the
// written files. The items are typed in first, because the batch is refused while any required one
// is missing.
TEST(SalarySurveyEmployerWindow, ARunFillsTheResultsWhoseBatchIsWritten) {
    SurveyFirm f;
    complete_months(f);
    IspEmployerWindow window;
    window.open(f.firm.payrollFolder(), 2025, "Podklady", f.sources);
    window.show();
    fill_employer(&window);
    // Index 2 is the agreement kind whose text is looked for in ISP_2.txt at the end.
    child<TkvComboBox>(&window, "scKolektivniSmlouva")->setCurrentIndex(2);
    const QString folder = f.temp.mkdir("davka");
    QString written;
    int rows = 0;
    // The handler runs inside the click on Button2 below, while the results window is open. It
    // stores what it sees in variables declared outside, since the window is gone when the click
    // returns.
    on_modal_named("TForm60", [&](QWidget* results) {
        auto* grid = child<QTableWidget>(results, "DBGrid1");
        rows = grid->rowCount();
        // The results open sorted by number, so employee 25 is the current record.
        EXPECT_TRUE(child<QRadioButton>(results, "RadioButton1")->isChecked());
        EXPECT_EQ(child<QLabel>(results, "Label4")->text(), "25  -  Novák Jan");
        child<QLineEdit>(results, "Edit1")->setText(folder);
        // A second box, opened from within the modal window, needs its own answer, set up before
        // the inner click.
        auto box = answer_next_box();
        child<QPushButton>(results, "Button2")->click();
        written = box->text;
    });
    child<QPushButton>(&window, "Button2")->click();
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(written, "Dávka \"XML\" byla řádně vytvořena.");
    EXPECT_TRUE(QFile::exists(folder + "/12345678.xml"));
    EXPECT_TRUE(QFile::exists(folder + "/12345678.txt"));
    EXPECT_FALSE(window.isVisible());  // the employer window closes after the results
    // The folder is cut to a path relative to the temporary root, which is what read() takes; the
    // +1 drops the slash.
    const QByteArray kept = f.temp.read(f.firm.payrollFolder().mid(f.temp.path().size() + 1) + "/ISP_2.txt");
    EXPECT_TRUE(kept.contains(to_code_page("5 podniková kolektivní smlouva\r\n", CodePage::Windows1250)));
}

// Corrections in the grid go straight to the table ISP, without a separate save, so the test reads
// the record after every edit.
TEST(SalarySurveyResultsWindow, CorrectsACellAndRefusesABatchWithoutFolder) {
    SurveyFirm f;
    run_isp_survey(f.input());
    IspResultsWindow window;
    IspEmployer employer;
    window.open(f.firm.payrollFolder(), 2025, f.sources, employer);
    test::show_active(&window);
    QTableWidget* grid = window.grid();
    ASSERT_EQ(grid->rowCount(), 2);
    // The column is looked up by its heading, so the test does not depend on the order of the
    // columns.
    const int u30 = [&] {
        for (int c = 0; c < grid->columnCount(); ++c)
            if (grid->horizontalHeaderItem(c)->text() == "U30") return c;
        return -1;
    }();
    EXPECT_EQ(grid->item(0, u30)->text(), "42 500");
    // Typed without grouping, the value is stored as 1500 and shown again with its thousands
    // separated.
    grid->item(0, u30)->setText("1500");
    EXPECT_EQ(f.record_of(25).value("U30").toInt(), 1500);
    EXPECT_EQ(grid->item(0, u30)->text(), "1 500");
    // The box opens during setText, so its answer is prepared first. The refused text must leave
    // the stored 1500 alone.
    auto refused = answer_next_box();
    grid->item(0, u30)->setText("x");
    EXPECT_EQ(refused->text, "„x“ není číslo.");
    EXPECT_EQ(f.record_of(25).value("U30").toInt(), 1500);

    // RadioButton2 sorts by name, which puts employee 26 in the first row.
    child<QRadioButton>(&window, "RadioButton2")->click();
    EXPECT_EQ(grid->item(0, 1)->text(), "26");  // Malá before Novák
    test::show_active(&window);  // again, after the message box
    grid->setFocus();
    // Moving to a cell makes Label5 explain its column, here item 30.
    grid->setCurrentCell(0, u30);
    EXPECT_EQ(child<QLabel>(&window, "Label5")->text(), "údaj 30:    Celkový plat zúčtovaný k výplatě");

    // The window was given an empty employer and no folder was entered, so the button must end in
    // a refusal.
    auto box = answer_next_box();
    child<QPushButton>(&window, "Button2")->click();
    EXPECT_TRUE(box->text.startsWith("Dávku XML nelze vytvořit"));
}

// Follows a card through showing, filtering, editing and saving. All three cards are listed,
// including that of employee 27, who gets no survey record.
TEST(SurveyCardWindow, ShowsEditsAndSavesTheCardsSurveyValues) {
    SurveyFirm f;
    SurveyCardWindow window;
    window.open(f.firm.payrollFolder());
    window.show();
    QTableWidget* grid = window.grid();
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->item(1, 1)->text(), "Malá");
    EXPECT_EQ(grid->item(1, 1)->foreground().color(), QColor(Qt::red));  // employment ended
    // The window opens on the first card, that of employee 25, whose AA0744 is 12,5.
    EXPECT_EQ(child<TkvEdit>(&window, "Edit11")->text(), "10");
    EXPECT_EQ(child<TkvEdit>(&window, "sc0744")->text(), "12,5");
    // The fields stay read-only until btUpravit is pressed.
    EXPECT_TRUE(child<TkvEdit>(&window, "Edit11")->isReadOnly());

    // The filter accepts a card number as well as the beginning of a name, and ignores letter
    // case.
    child<TkvEdit>(&window, "scFiltr")->setText("26");
    ASSERT_EQ(grid->rowCount(), 1);
    child<TkvEdit>(&window, "scFiltr")->setText("mal");
    EXPECT_EQ(grid->rowCount(), 1);  // Malá alone, in any case
    child<QPushButton>(&window, "btUpravit")->click();
    EXPECT_FALSE(child<TkvEdit>(&window, "Edit11")->isReadOnly());
    child<TkvEdit>(&window, "Edit11")->setText("5");
    child<TkvEdit>(&window, "sc0085")->setText("3");
    child<QPushButton>(&window, "btUlozit")->click();
    // Saving clears the filter, so the list is complete again and the saved card has to be found
    // anew: it is row 1, not the row 0 it had while filtered.
    EXPECT_TRUE(child<TkvEdit>(&window, "scFiltr")->text().isEmpty());
    EXPECT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(grid->currentRow(), 1);  // back on the saved card
    // Edit11 holds the first of the eleven values. The other ten are empty but keep their places,
    // which makes twelve stars.
    EXPECT_EQ(f.db.scalar("SELECT Udaj_pro_ISP FROM Os_karty WHERE Cislo = 26").toString(), "*5***********");
    EXPECT_EQ(f.db.scalar("SELECT AA0085 FROM Os_karty WHERE Cislo = 26").toString(), "3");
}

// Another user may delete a card while it is being edited. Saving must then report an error
// instead of updating no row and seeming to succeed.
TEST(SurveyCardValues, ASaveForACardDeletedMeanwhileWritesNothing) {
    SurveyFirm f;
    const qint64 id = f.db.scalar("SELECT Pocitadlo FROM Os_karty WHERE Cislo = 27").toLongLong();
    f.db.exec("DELETE FROM Os_karty WHERE Cislo = 27");
    // Reading the deleted card does not throw; it is the save that must notice that the row is
    // gone.
    CardSurveyValues values = read_card_survey_values(f.db, id);
    values.values[0] = "5";
    EXPECT_THROW(save_card_survey_values(f.db, id, values), ActionError);
    // The pattern finds fields whose first value is 5. The stars are literal characters and % is
    // the wildcard, so 0 shows that no other card received the value.
    EXPECT_EQ(f.db.scalar("SELECT COUNT(*) FROM Os_karty WHERE Udaj_pro_ISP LIKE '*5*%'").toInt(), 0);
}
