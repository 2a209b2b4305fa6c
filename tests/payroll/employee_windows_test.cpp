/*
 * Drives the payroll windows for employees, children, insurers and working calendars through field
 * edits and key presses, then checks what they show and what they store. Each test builds its own
 * OpenPayroll, asserts that the session is open, and loads a list or calendar window before using
 * it. The windows and the tests work on the same payroll folder, so a test can read back through
 * its own database handle what a window has just saved. Where a call does not return until a
 * dialog closes, the test queues a timer first and does its work on that dialog from inside the
 * timer.
 */
#include "payroll/core/calendar/working_calendar.h"
#include "payroll/core/employees/children.h"
#include "payroll/core/employees/employee_card.h"
#include "payroll/main_window/payroll_main_window.h"
#include "payroll/windows/calendar/calendar_days_window.h"
#include "payroll/windows/calendar/working_calendar_window.h"
#include "payroll/windows/employees/child_window.h"
#include "payroll/windows/employees/employee_card_window.h"
#include "payroll/windows/employees/employee_list_window.h"
#include "platform/store/database.h"
#include "shared/core/user_dialogs.h"
#include "shared/widgets/code_list_picker.h"
#include "shared/ui_helpers.h"
#include "support/../payroll/payroll_install.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace morvel;
using namespace morvel::payroll;

namespace {

// Member order matters: install is built before main, which needs its program path, and is
// destroyed after it, so the main window never outlives the installation it runs on.
struct OpenPayroll {
    test::PayrollInstall install;
    std::unique_ptr<PayrollMainWindow> main;
    OpenPayroll() {
        main = std::make_unique<PayrollMainWindow>(install.programPath());
        store::Database db(install.firm.payrollFolder());
        // Insurer row 1 is what the tests refer to when they put "1" into Cislo_zdrav_poj; without
        // it that number would name no insurer.
        db.insert("Zdr_poj", {{"Cislo", 1}, {"Nazev", "VZP"}});
    }
    // Gives a separate handle on each call, so a value read through it comes from the stored data
    // and not from what a window holds in memory.
    store::Database db() { return store::Database(install.firm.payrollFolder()); }
    // Card 3, Jan Novák, with his daughter Eva on the children's list.
    void saveEmployeeWithChild() {
        store::Database d = db();
        // Starts from the values of a new card and overwrites only the keys listed here. Needs an
        // open session, whose statutory values feed the defaults.
        CardValues v = new_card_values(main->session().statutory);
        v.insert({{"Cislo", 3}, {"Prijmeni", "Novák"}, {"Jmeno", "Jan"}, {"narozen", QDate(1980, 1, 1)},
                  {"rc", "800101/0006"}, {"Cislo_zdrav_poj", 1}});
        save_card(d, v, {});
        // The child is tied to the parent by the employee number 3, not by the card's row id, so a
        // renumbered card has to take its children along.
        d.insert("Deti", {{"Cislo_pracovnika", 3}, {"Jmeno", "Eva"}, {"Prijmeni", "Nováková"}, {"Poradi", 1},
                          {"Odpocitatelna_dan", 1267}});
    }
    // QLineEdit::setText does not emit editingFinished, so it is emitted by hand to run what the
    // card does when a field is left. Takes line edits only; combo boxes and check boxes are
    // driven separately.
    void setText(QWidget* w, const QString& text) {
        auto* edit = qobject_cast<QLineEdit*>(w);
        edit->setText(text);
        emit edit->editingFinished();
    }
};

} // namespace

TEST(EmployeeWindows, AddingACardChecksItAndStoresIt) {
    OpenPayroll p;
    ASSERT_TRUE(p.main->session().open) << p.install.told.join('\n').toStdString();
    EmployeeListWindow list(p.main.get());
    list.load(p.main->session());
    EmployeeCardWindow& card = list.cardWindow();
    CardValues values = new_card_values(p.main->session().statutory);
    // Born today means age 0, which brings up the 15-year error while the other fields are still
    // empty.
    values.insert("narozen", QDate::currentDate());
    card.open(p.main->session(), values);
    EXPECT_TRUE(card.suggestions().isEmpty());  // an empty birth number is judged once it is left
    EXPECT_TRUE(card.errors().contains("Narozen: musí mít alespoň 15 let."));
    EXPECT_TRUE(card.errors().contains("1 Chybí číslo pracovníka."));
    EXPECT_FALSE(card.save_action()->isEnabled());

    // Fills in what the card still lacks apart from the birth date; that is corrected below
    // through the birth number.
    p.setText(card.control("Cislo"), "12");
    p.setText(card.control("Prijmeni"), "Malá");
    p.setText(card.control("Jmeno"), "Anna");
    p.setText(card.control("Cislo_zdrav_poj"), "1");
    // Ticking the student mark pre-sets why the minimum health base is waived; a reason chosen stays.
    auto* waiver = qobject_cast<QComboBox*>(card.control("Min_vz_neuplatni"));
    ASSERT_NE(waiver, nullptr);
    EXPECT_EQ(waiver->currentIndex(), 0);
    // A real key press goes through the check box's own toggling, as a user's would. The first
    // press ticks it and moves the waiver from 0 to 1.
    QTest::keyClick(card.control("Student"), Qt::Key_Space);
    EXPECT_EQ(waiver->currentIndex(), 1);
    waiver->setCurrentIndex(6);
    // The second press unticks the mark. Reason 6 was picked by hand in between, so it must not
    // fall back to 0 or 1.
    QTest::keyClick(card.control("Student"), Qt::Key_Space);
    EXPECT_EQ(waiver->currentIndex(), 6);
    // The number also sets birth date and sex: in 855315 the month 53 is 3 plus 50, which marks a
    // woman, giving 15 March 1985. That replaces today's date and so clears the age error. A
    // suggestion, unlike an error, leaves saving enabled.
    p.setText(card.control("rc"), "855315/0002");  // wrong check digit: only suggested
    EXPECT_EQ(card.suggestions(), QStringList({"Neplatný formát českého RČ."}));
    EXPECT_EQ(qobject_cast<QComboBox*>(card.control("CSSZ102"))->currentText(), "Žena");
    EXPECT_TRUE(card.errors().isEmpty()) << card.errors().join('\n').toStdString();
    ASSERT_TRUE(card.save_action()->isEnabled());
    card.save_action()->trigger();
    // A new card has no stored id; a value other than 0 shows that the save went through and gives
    // the key for reading it back.
    ASSERT_NE(card.storedId(), 0);
    const CardValues stored = read_card(*std::make_unique<store::Database>(p.db()), card.storedId());
    EXPECT_EQ(stored.value("Prijmeni").toString(), "Malá");
    EXPECT_EQ(stored.value("narozen").toDate(), QDate(1985, 3, 15));
    // The combo box shows "Žena" while the database keeps the short form "Ž".
    EXPECT_EQ(stored.value("CSSZ102").toString(), "Ž");
    EXPECT_EQ(stored.value("Jake_socialni").toInt(), 1);
    EXPECT_EQ(stored.value("Min_vz_neuplatni").toInt(), 6);
    // A pay field that was never filled in must stay null, which is different from a stored 0.
    EXPECT_TRUE(stored.value("Staly_plat").isNull());
}

TEST(EmployeeWindows, RenumberingFromTheCardAndAChildOnTheList) {
    OpenPayroll p;
    ASSERT_TRUE(p.main->session().open);
    p.saveEmployeeWithChild();
    EmployeeListWindow list(p.main.get());
    list.load(p.main->session());
    // Asserted rather than expected, because rows()[0] is used below and needs a row to be there.
    ASSERT_EQ(list.rows().size(), 1);
    EXPECT_EQ(list.childrenGrid()->rowCount(), 1);
    EXPECT_TRUE(list.infoText(1).contains("Slevy na děti: 1267"));

    EmployeeCardWindow& card = list.cardWindow();
    store::Database db = p.db();
    card.open(p.main->session(), read_card(db, list.rows()[0].id));
    ASSERT_TRUE(card.errors().isEmpty()) << card.errors().join('\n').toStdString();
    // Changes number 3 to 30 on a stored card. Eva's row held 3, so reading 30 from Deti shows
    // that saving the card also updated the children.
    p.setText(card.control("Cislo"), "30");
    card.save_action()->trigger();
    EXPECT_EQ(db.scalar("SELECT Cislo_pracovnika FROM Deti").toInt(), 30);

    // The list was loaded while the card still had number 3, so it is filtered again before a
    // child is added under 30.
    list.filter();
    ChildWindow& child = list.childWindow();
    // addChild() below does not return until the form is closed, so the steps are queued first and
    // run inside the form's own event loop. Queued after the call, they would never get their
    // turn. With the form as context, the timer is dropped if the form is destroyed.
    QTimer::singleShot(0, &child, [&child] {
        EXPECT_EQ(child.field("scZvyhodneni")->text(), "1267");
        EXPECT_FALSE(child.save_action()->isEnabled());
        EXPECT_TRUE(child.suggestions().isEmpty());  // not in a form just opened empty
        child.field("scRc")->setText("855");
        EXPECT_TRUE(child.suggestions().isEmpty());  // nor while it is typed
        // setText above left the check silent; this signal stands for leaving the field, and only
        // then is the incomplete number reported.
        emit child.field("scRc")->editingFinished();
        EXPECT_EQ(child.suggestions(), QStringList({"Neplatný formát českého RČ."}));
        // Emptying the number again leaves the two names as the only typed values, which is enough
        // to save. Saving closes the form and lets addChild() return.
        child.field("scRc")->clear();
        child.field("scJmeno")->setText("Petr");
        child.field("scPrijmeni")->setText("Novák");
        child.save_action()->trigger();
    });
    list.addChild();
    EXPECT_EQ(list.childrenGrid()->rowCount(), 2);
    // Two children at 1267 each make 2534, counted under the new number 30.
    EXPECT_EQ(children_advantage(db, 30), 2534);
}

TEST(EmployeeWindows, CalendarListGeneratesAndTheDaysWindowCarriesEnter) {
    OpenPayroll p;
    ASSERT_TRUE(p.main->session().open);
    WorkingCalendarWindow window(p.main.get());
    window.load(p.main->session(), false);
    // With no calendar in the list there is nothing to edit, so the button stays off until the
    // first ones are generated.
    EXPECT_FALSE(window.findChild<QPushButton*>("btUpravit")->isEnabled());
    // Each year adds two calendars, so two years give four, and index 2 is the first one of 2027.
    window.addBasicCalendars(2026);
    window.addBasicCalendars(2027);
    ASSERT_EQ(window.calendars().size(), 4);
    EXPECT_EQ(window.calendars()[2].year, 2027);
    EXPECT_TRUE(window.findChild<QPushButton*>("btUpravit")->isEnabled());

    CalendarDaysWindow& days = window.daysWindow();
    WorkingCalendar blank = WorkingCalendar::empty(2026);
    days.prepare("Nový záznam", blank, 6);  // June 2026: Monday the 1st
    EXPECT_EQ(days.monthTotal(), "0:00");
    // setText does not emit textEdited, which Qt reserves for typing, so the signal is sent by
    // hand with the same text.
    days.dayEdit(1)->setText("7:00");
    emit days.dayEdit(1)->textEdited("7:00");
    // Enter in a day copies its hours to the next one. From Monday the 1st to Friday the 5th that
    // gives 5 × 7:00 = 35:00, and Enter on the 5th leaves Saturday at 0:00.
    days.enterInDay(1);
    days.enterInDay(2);
    days.enterInDay(3);
    days.enterInDay(4);
    days.enterInDay(5);  // the 6th is a Saturday: not carried
    EXPECT_EQ(days.dayEdit(5)->text(), "7:00");
    EXPECT_EQ(days.dayEdit(6)->text(), "0:00");
    EXPECT_EQ(days.monthTotal(), "35:00");
    // June has 30 days, so the field for a 31st is switched off.
    EXPECT_FALSE(days.dayEdit(31)->isEnabled());
    EXPECT_FALSE(days.trySave());  // no name
    EXPECT_TRUE(p.install.told.last().startsWith("Údaj Název musí být vyplněn."));

    // Opened from the card to pick: Enter in the list picks the calendar.
    window.load(p.main->session(), true, window.calendars()[1].id);
    // Key events are meant for an active window, so it is shown and activated before Enter is sent
    // to its grid.
    test::show_active(&window);
    QTest::keyClick(window.findChild<QTableWidget*>("DBGrid1"), Qt::Key_Return);
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(window.currentId(), window.calendars()[1].id);
}

TEST(EmployeeWindows, InsurerFieldTakesTheRowAndOffersTheFirmsInsurers) {
    OpenPayroll p;
    ASSERT_TRUE(p.main->session().open);
    {
        // The block closes this handle before the windows load. Row 7 and code 207 differ on
        // purpose, so a mix-up of the two would show. Row 60 lies above the 0-50 range named in
        // the hint.
        store::Database db = p.db();
        db.insert("Zdr_poj", {{"Cislo", 7}, {"Nazev", "Oborová zdravotní pojišťovna"}, {"Kod_zp", "207"}});
        db.insert("Zdr_poj", {{"Cislo", 60}, {"Nazev", "Penzijní fond"}});  // a fund, not an insurer
    }
    EmployeeListWindow list(p.main.get());
    list.load(p.main->session());
    EmployeeCardWindow& card = list.cardWindow();
    card.open(p.main->session(), new_card_values(p.main->session().statutory));
    test::show_active(&card);
    // The insurer field sits on the second page, and a widget on a hidden page cannot hold the
    // focus that the typing needs.
    card.pages()->setCurrentIndex(1);
    auto* insurer = qobject_cast<QLineEdit*>(card.control("Cislo_zdrav_poj"));
    auto* name = card.findChild<QLabel*>("lbNazevZdrPoj");
    ASSERT_TRUE(insurer && name);
    insurer->setFocus();

    // The insurer's code typed where its row belongs is answered, not cut to "11".
    const QString hint_text = "Zadejte číslo řádku pojišťovny (0-50), ne její kód – F4 nabídne seznam.";
    insurer->clear();
    QTest::keyClicks(insurer, "111");
    EXPECT_EQ(insurer->text(), "111");
    auto* hint = card.findChild<QLabel*>("fieldHint");
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->text(), hint_text);
    EXPECT_TRUE(card.errors().contains("2 " + hint_text)) << card.errors().join('\n').toStdString();
    EXPECT_EQ(name->text(), "");

    // Selecting everything makes the typed 1 replace 111; otherwise the field would read 1111.
    insurer->selectAll();
    QTest::keyClicks(insurer, "1");
    EXPECT_EQ(name->text(), "VZP");

    // F4 lists the insurers (row, then code and name) and puts the chosen row in the field.
    QStringList offered;
    // Held by a shared pointer so that the function can queue itself again from its own body.
    auto poll = std::make_shared<std::function<void(int)>>();
    *poll = [&offered, poll](int left) {
        CodeListPicker* picker = code_list_picker_instance();
        if (picker && picker->isVisible()) {
            // Collects each row as "row|text" while the picker is open, since its grid belongs to
            // the dialog and is read before a choice closes it.
            for (int row = 0; row < picker->grid()->model()->rowCount(); ++row)
                offered << picker->grid()->model()->index(row, 0).data().toString() + "|" +
                               picker->grid()->model()->index(row, 1).data().toString();
            EXPECT_EQ(picker->current_entry().klic, "1") << "the row typed is the current one";
            // Filtering by the code 207 leaves the insurer of row 7 to be chosen, so the field
            // ends up with 7, not 207.
            QTest::keyClicks(picker->description_filter(), "207");
            picker->choose();
        } else if (left > 0) {
            // The picker may not be visible yet, so it looks again every 10 ms. 300 tries give it
            // about 3 seconds before polling stops.
            QTimer::singleShot(10, test::test_scope(), [poll, left] { (*poll)(left - 1); });
        }
    };
    // Queued before F4, because the key press returns only after the picker has closed.
    QTimer::singleShot(0, test::test_scope(), [poll] { (*poll)(300); });
    QTest::keyClick(insurer, Qt::Key_F4);
    EXPECT_EQ(offered, QStringList({"1|VZP", "7|207 Oborová zdravotní pojišťovna"}));
    EXPECT_EQ(insurer->text(), "7");
    EXPECT_EQ(name->text(), "Oborová zdravotní pojišťovna");
    EXPECT_FALSE(card.errors().join('\n').contains("Zdr. poj")) << card.errors().join('\n').toStdString();
    card.hide();
}

// Ctrl+Tab turns the list's lower pages from its grid and the card's pages from its buttons; Tab
// from the grid comes to the lower pages' tabs, where Right opens "Děti".
TEST(EmployeeWindows, TheKeyboardTurnsTheListsLowerPagesAndTheCardsPages) {
    OpenPayroll p;
    ASSERT_TRUE(p.main->session().open);
    p.saveEmployeeWithChild();
    EmployeeListWindow list(p.main.get());
    list.load(p.main->session());
    list.show();
    list.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
    QTabWidget* lower = list.lowerPages();
    ASSERT_EQ(lower->tabText(1), "Děti");
    auto* grid = list.findChild<QTableWidget*>("DBGrid1");
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(lower->currentIndex(), 1);
    EXPECT_EQ(grid->currentRow(), 0);
    // Qt reports Shift+Tab as Key_Backtab, so the way back is sent as that key with both
    // modifiers.
    QTest::keyClick(grid, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(lower->currentIndex(), 0);

    QStringList walked;
    // Stops after 60 steps, so a focus chain that never reaches the tabs fails the assertion below
    // instead of looping forever. The names gathered on the way are printed with that failure.
    for (int i = 0; i < 60 && QApplication::focusWidget() != lower->tabBar(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked << QApplication::focusWidget()->objectName();
    }
    ASSERT_EQ(QApplication::focusWidget(), lower->tabBar()) << walked.join(' ').toStdString();
    QTest::keyClick(lower->tabBar(), Qt::Key_Right);
    EXPECT_EQ(lower->currentIndex(), 1);
    QTest::keyClick(lower->tabBar(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), list.childrenGrid());

    EmployeeCardWindow& card = list.cardWindow();
    store::Database db = p.db();
    card.open(p.main->session(), read_card(db, list.rows()[0].id));
    card.show();
    card.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&card));
    // Focus is put outside the pages on purpose: a QTabWidget handles Ctrl+Tab from its own
    // children, so only from here does the test show that the card itself turns the page.
    card.save_button()->setFocus();
    ASSERT_FALSE(card.pages()->isAncestorOf(QApplication::focusWidget()));
    const int opened_on = card.pages()->currentIndex();
    QTest::keyClick(card.save_button(), Qt::Key_Tab, Qt::ControlModifier);
    // The remainder covers the wrap from the last page to the first: with 5 pages, index 4 leads
    // to 0.
    EXPECT_EQ(card.pages()->currentIndex(), (opened_on + 1) % card.pages()->count());
    card.reject();
}

// Each page's "Přidat" next to the list's own: told apart by their Alt keys on every page.
TEST(EmployeeWindows, TheListsAddButtonsHaveTheirOwnAltKeys) {
    OpenPayroll p;
    ASSERT_TRUE(p.main->session().open);
    EmployeeListWindow list(p.main.get());
    list.load(p.main->session());
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    // Page 0 comes twice so that the keys are also checked after switching back from page 1.
    for (int page : {0, 1, 0}) {
        list.lowerPages()->setCurrentIndex(page);
        QApplication::processEvents();
        // Starts empty for each page, because buttons on different lower pages may share a key as
        // long as they are never visible together.
        QHash<QChar, QString> keys;
        for (QPushButton* b : list.findChildren<QPushButton*>()) {
            if (!b->isVisible()) continue;
            const QKeySequence key = b->shortcut();
            if (key.isEmpty()) continue;
            // Compares the letter without its modifier. value() gives an empty string for a key
            // not seen yet, so a non-empty one names the button that already holds it.
            const QString other = keys.value(QChar(key[0].key()));
            EXPECT_TRUE(other.isEmpty()) << b->objectName().toStdString() << " and " << other.toStdString() << " share "
                                         << key.toString().toStdString() << " on page " << page;
            keys.insert(QChar(key[0].key()), b->objectName());
        }
    }
}
